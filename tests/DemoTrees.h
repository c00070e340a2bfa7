// The demo tree for the tests: written once per build of the test program, then copied into each
// test's own folder (a copy takes a few hundredths of a second; writing one takes seconds).
//
// What must stay true: a test never sees a tree written by another build of the generator (the
// cache is keyed by the test program's build id, which changes with every change linked into it),
// never sees a half-written tree (a tree is written beside the cache and renamed into it when
// complete), and many test processes started at once write each tree once between them (a lock
// file in the cache folder).  The tree is written by a child process of the test program, so a
// test's own globals are the same whether the cache was there or not.
#pragma once

#include <QString>
#include <gtest/gtest.h>

namespace lexo::test {

// The lesson whose words and dialogue the spoken tree has spoken.
inline constexpr int SpokenDemoLesson = 1;

enum class DemoTreeKind {
  Quiet,   // no spoken sounds: every table and picture as usual (all tests that play nothing)
  Spoken,  // SpokenDemoLesson's words and dialogue spoken, the sound practice in full
};

// Fills dir (created when missing) with a copy of the demo tree of that kind.
::testing::AssertionResult copyDemoTree(const QString& dir, DemoTreeKind kind = DemoTreeKind::Quiet);

// The child's side: when the test program was started to write a demo tree, writes it and
// answers the exit code; otherwise answers -1 and the tests run as usual.
int writeDemoTreeIfAsked();

}  // namespace lexo::test
