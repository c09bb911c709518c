// The program of a layer's link check (cmake/Layers.cmake): the layer's whole archive
// and the layers below, linked for their references only. Never run.
int main() { return 0; }
