/*
 * Hands the command line to RunCommandLine and returns its result as the exit code.
 */
#include "tools/sim/command_line.h"

int main(int argc, char** argv) {
    return quillby::sim::RunCommandLine(argc, argv);
}
