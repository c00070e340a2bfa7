// The roads to the windows, as a learner and a translator take them: the real buttons clicked
// from the logon through the hub and the menus, each window on the road opened and timed against
// its twin; the first openings in fresh processes of this program (--first, --first-raw) and the
// hub's cold runs (--hub-layer, --hub-raw).  What must stay true: both sides of a first opening
// took the same road in the same order, and the windows still open at the click stay open on the
// raw side too.
#pragma once

#include "WindowFigures.h"
#include "WindowTwin.h"

namespace windowbench {

struct RoadFile {
  QFile file;
  QDataStream out;
  quint32 count = 0;
  std::vector<QPointer<QWidget>> windows;
  QList<bool> openAtClick;
  // Where the click fell: the road's window it fell in (-1: none of them) and the point in it.
  qint32 clickedWindow = -1;
  QPoint clickedAt;
};
inline RoadFile* roadFile = nullptr;

inline const QString Hub = QStringLiteral("SelectionScreen");
inline QString hubTwinFile;    // --hub-raw: the twins to build
inline bool hubLayer = false;  // --hub-layer TREE: one layer run of the hub on a copy of TREE, printed
inline QString hubTree;        // the demo tree as made, before the program ran on it
inline QString workDir;        // this process's temporary folder (its tree, the twins' file)

// Every way this process ends without returning from main() goes here: the temporary folder (a
// whole demo tree, in memory under /dev/shm) goes with it, or each run would leave one behind.
[[noreturn]] void leave(int code);
inline Twin logonTwin;         // the logon window as it was before the click
inline QPoint logonClickAt;    // where its "OK" is clicked

void saveOnRoad(const Twin& twin, QWidget* window);
void inHub(QWidget* hub);
void inTranslaterFrame(QWidget* frame);
// The tree's INI points the mail at a local port nothing listens on.
void pointMailAtNothing(const QString& tree);
// The whole frame with the hub in it, as the logon's click ends with both painted.
Twin frameWithHub(QWidget* frame, QWidget* hub);
void measureFirst(const QString& label, bool translater);
void measureHubCold(Figures& f, const QString& dir);
int runHubRaw();
int runFirstRaw();

}  // namespace windowbench
