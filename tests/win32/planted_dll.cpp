// A DLL planted beside a program, under its own name and a system DLL's: loaded, it would
// run its code inside the program.
extern "C" __declspec(dllexport) int VelborPlanted() {
    return 1;
}
