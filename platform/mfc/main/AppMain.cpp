// The entry of a program written on the framework: the program defines its
// one application object, and this main() runs it.
#include "mfc/WinApp.h"

int main(int argc, char** argv)
{
    return AfxMain(argc, argv);
}
