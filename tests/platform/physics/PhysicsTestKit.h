#pragma once
// Small helpers shared by the physics tests: boxes, drivers and a callback recorder.
#include <functional>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Scene.h"

namespace tp::test {

/// Counts every contact and trigger callback its object hears.
struct Recorder : Component {
    int enter = 0, stay = 0, exit = 0;
    int triggerEnter = 0, triggerStay = 0, triggerExit = 0;
    Collision2D lastEnter;
    std::vector<std::string> log;  // "enter:Other", "exit:Other", ...
    std::function<void(const Collision2D&)> onEnter, onStay;

    void OnCollisionEnter2D(const Collision2D& c) override {
        ++enter;
        lastEnter = c;
        log.push_back("enter:" + c.gameObject->name());
        if (onEnter) onEnter(c);
    }
    void OnCollisionStay2D(const Collision2D& c) override {
        ++stay;
        if (onStay) onStay(c);
    }
    void OnCollisionExit2D(const Collision2D& c) override {
        ++exit;
        log.push_back("exit:" + c.gameObject->name());
    }
    void OnTriggerEnter2D(Collider2D*) override { ++triggerEnter; }
    void OnTriggerStay2D(Collider2D*) override { ++triggerStay; }
    void OnTriggerExit2D(Collider2D*) override { ++triggerExit; }
};

/// Sets its body's velocity every fixed step, as a walking troop does.
struct Driver : Component {
    Vec2 v;
    void FixedUpdate() override { GetComponent<Rigidbody2D>()->setVelocity(v); }
};

/// A box object at `pos`; with a mass > 0 it gets a dynamic body, otherwise it is static.
inline GameObject* Box(Scene& s, const std::string& name, Vec2 pos, Vec2 size = {1, 1}, float mass = 0) {
    GameObject* go = s.CreateObject(name);
    go->transform()->setPosition({pos.x, pos.y, 0});
    go->AddComponent<BoxCollider2D>()->setSize(size);
    if (mass > 0) go->AddComponent<Rigidbody2D>()->setMass(mass);
    go->AddComponent<Recorder>();
    return go;
}

inline Recorder& Rec(GameObject* go) { return *go->GetComponent<Recorder>(); }

/// Runs `n` frames of one fixed step each.
inline void Steps(Scene& s, int n) {
    for (int i = 0; i < n; ++i) s.Frame(0.02);
}

}  // namespace tp::test
