#pragma once
// Puts its object's sorting group on "SortingLayer2" (`isBack`) or "SortingLayer1"
// when the object first runs, once the local side has registered; before that the
// group keeps its authored layer.
#include "platform/runtime/Component.h"

namespace tp {

class SortingGroup;

class LayerSorting : public Component {
public:
    SortingGroup* sortingGroup = nullptr;  ///< captured when created
    bool isBack = false;                   ///< authored

    void Awake() override;
    void Start() override;
};

}  // namespace tp
