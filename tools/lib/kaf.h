// The kaf tool: loader.kaf from three PNG pictures, the pictures back out
// of it, and a check of a loader.kaf against the record format and limits.
#pragma once

int kaf_main(int argc, char** argv);
