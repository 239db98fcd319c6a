// The kgf tool: vexm.kgf packed from files, listed, extracted into a
// folder, and checked against what the installer relies on.
#pragma once

int kgf_main(int argc, char** argv);
