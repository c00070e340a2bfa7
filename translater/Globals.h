// The tool's program-wide values: the language being added, the exchange drive, the language
// names, the exchange table file names, the sub-theme of the last highlighted header row and the
// tool's one recording flag.
//
// One instance for the whole run, shared by every window.  A window that works on exchange files
// takes the drive, letter, sub-theme number and file name it needs when it opens and keeps its own
// copies (WindowOpening), so a later change on the frame or in the header browse never moves its
// recordings or writes to another drive, language or sub-theme.
#pragma once

#include "platform/text/FixedText.h"

#include <QString>
#include <cstdint>

namespace lexo::translater {

struct Globals {
  String<1> Translater = "A";  // the language being added, "A" to "H"
  String<12> TranslaterLan;    // its name
  String<1> D_DataPath = "E";  // the exchange drive
  String<12> Lan1, Lan2, Lan3, Lan4, Lan5, Lan6, Lan7, Lan8;
  CString<50> UserDir;

  CString<60> F_Lexo_WordType;
  CString<100> F_TransData;
  CString<100> F_StorybookX;
  CString<100> F_Dialoguesx;
  CString<100> F_LexounlimitedX;
  CString<260> F_DictionaryX;  // wide enough for any listed exchange file name

  std::int16_t HeadNumber = 0;
  CString<100> SoundFile;
  std::uint8_t OnOffSwitch = 0;

  // The file-name value a table's manager opens, by its global's name; empty for an unknown one.
  QString fileNameValue(const QString& globalName) const;
  bool setFileNameValue(const QString& globalName, const QString& value);
  // The name of language letter "A" to "H"; empty for another letter.
  QString languageName(const QString& letter) const;
};

extern Globals GLO;
// Back to the start values (tests).
void resetGlobals();

}  // namespace lexo::translater
