// ionaras: the program with its windows.
#include "ui/Program.h"

int main(int argc, char** argv) { return ionaras::ui::lancer(argc, argv); }
