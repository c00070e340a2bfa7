// What is measured and how it is told: the goals, the clock, the bounds on a wait, each window's
// figures (later openings in this process, first openings in fresh processes, instructions under
// callgrind), their medians and the lines printed; and the run's options that say which windows
// are measured.  What must stay true: the pair printed is `settled/raw`, the worse of the first
// and later openings is what is held against the goal.
#pragma once

#include "WindowTwin.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define RUNNING_ON_VALGRIND 0
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS_AT(label) (void)(label)
#endif

namespace windowbench {

constexpr double Goal = 1.5;
constexpr double FrameMs = 16.0;
// How long a window may take to paint or settle; under callgrind everything runs some fifty times
// slower.
constexpr int PlainWaitMs = 10000;
int waitMs();
inline bool instructions = false;  // --instructions: first openings counted under callgrind too
// How long a whole process of this program may run: the first openings' processes (and under
// callgrind, their counts) add to the road.
int watchdogMs();
constexpr int ScreenWidth = 1920;
constexpr int ScreenHeight = 1080;

double nowMs();

// Under callgrind, the window each measured run is for: its instructions from the click to the
// settled window are dumped as "layer <procedure>" or "raw <procedure>" (only where dumping is on:
// the runs whose count is read).
inline QString measuring;
inline bool dumpInstructions = false;
inline bool dumpRequested = false;  // --dump: this child's measured window's instructions are dumped

struct Figures {
  std::vector<double> layer, raw, loop, paint;  // settled, settled, click -> loop, first paint
  int controls = 0;
  bool failed = false;
  // The first opening, each side in a fresh process: settled, first paint, raw, click -> loop;
  // and with --instructions, each side's instructions from the click to settled.
  // The first openings' medians.
  double firstLayer = -1, firstPaint = -1, firstRaw = -1, firstLoop = -1;
  double firstReads = -1;  // of firstRaw, the plain reads of what the window read
  int firstRuns = 0;
  double layerInstructions = -1, rawInstructions = -1;
};

inline std::map<QString, Figures> figures;
inline std::vector<QString> order;
inline std::map<QString, Twin> twins;
// What a window measured as "*<label>" (whichever window the click opens) turned out to be.
inline std::map<QString, QString> openedAs;
inline int runs = 5;
inline QString only;
// --first LABEL: this process opens only that window's first opening (on the road to it every
// window before it opens once, as a learner's would), prints it and saves every twin of the road
// to firstTwins, for --first-raw to build the same road's twins and time the last.
inline QString firstLabel, firstTwins, firstRawFile;

bool wanted(const QString& procedure);
double median(std::vector<double> v);
std::vector<double> later(const std::vector<double>& runs);
void print(const QString& measured);
// A process of this program with those arguments; the lines of its standard output that begin
// with tag, without it.
QStringList runChild(const QStringList& arguments, const char* tag);
double countInstructions(const QStringList& arguments, const QString& label);

}  // namespace windowbench
