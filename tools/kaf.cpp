// Makes, unpacks and checks the art file loader.kaf; see kaf --help.
#include "lib/kaf.h"

int main(int argc, char** argv) { return kaf_main(argc, argv); }
