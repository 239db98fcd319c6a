// The mapfacts tool: the facts of the map information screen for map files.
#pragma once

int mapfacts_main(int argc, char** argv);
