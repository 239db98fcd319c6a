// Running a piece of the program on the headless platform until it comes to
// a stop of its own: it returns, it ends (prog_exit, the game started in its
// place, or a stop injected into the file services), or it waits for a key
// that nobody has queued. Shared by the unit tests and the fuzz targets.
#pragma once

#include "platform/testing.h"

#include <functional>
#include <ostream>
#include <string>

enum class stop { returned, ended, waiting };
std::ostream& operator<<(std::ostream& os, stop s);

struct run_result {
    stop how;
    program_end end;   // how the program ended, when `how` is stop::ended
    std::string out;   // everything it printed on standard output
    std::string err;   // and on standard error

    bool returned() const { return how == stop::returned; }
    bool ended() const { return how == stop::ended; }
    bool waiting() const { return how == stop::waiting; }
};

// Runs `fn` with both output streams captured. Afterwards no injected file
// fault is left armed, and when the program was cut off (it ended or was
// left waiting) the files it left open are closed.
run_result run(const std::function<void()>& fn);
