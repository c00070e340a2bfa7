// The pronunciation tables: the practice sounds of a learn language and the practice sentences
// that drill them, one file of each per learn language (named without ".tps").
//
// What must stay true: the two files of one learn language belong together, since a sentence's
// VOCL:RefNO holds a VOCS:NO of the same language's sound file; both names are built from the
// same learn code.  Every field keeps its stored offset, including VOCS:LESSONIS, which nothing
// reads, because the course files carry it.
#pragma once

#include "TableMacros.h"

#include <QString>

namespace lexo::dictionary {

using namespace ::lexo::tables::type;

// clang-format off
#define LEXO_LEXOSOUNDPRACTISE_LAYOUT(FIELD, MEMO) \
  FIELD(NO,               "VOCS:NO",               SHORT, 1) \
  FIELD(SOUNDIS,          "VOCS:SOUNDIS",          STRING(10), 1) \
  FIELD(INFO,             "VOCS:INFO",             STRING(20), 1) \
  FIELD(SOUNDEXAMPLE,     "VOCS:SOUNDEXAMPLE",     STRING(100), 1) \
  FIELD(SOUNDEXAMPLELAN1, "VOCS:SOUNDEXAMPLELAN1", STRING(100), 1) \
  FIELD(SOUNDEXAMPLELAN2, "VOCS:SOUNDEXAMPLELAN2", STRING(100), 1) \
  FIELD(SOUNDEXAMPLELAN3, "VOCS:SOUNDEXAMPLELAN3", STRING(100), 1) \
  FIELD(SOUNDEXAMPLELAN4, "VOCS:SOUNDEXAMPLELAN4", STRING(100), 1) \
  FIELD(SOUNDEXAMPLELAN5, "VOCS:SOUNDEXAMPLELAN5", STRING(100), 1) \
  FIELD(SOUNDEXAMPLELAN6, "VOCS:SOUNDEXAMPLELAN6", STRING(100), 1) \
  FIELD(SOUNDEXAMPLELAN7, "VOCS:SOUNDEXAMPLELAN7", STRING(100), 1) \
  FIELD(SOUNDEXAMPLELAN8, "VOCS:SOUNDEXAMPLELAN8", STRING(100), 1) \
  FIELD(TEACHER1,         "VOCS:TEACHER1",         CSTRING(500), 1) \
  FIELD(TEACHER2,         "VOCS:TEACHER2",         CSTRING(500), 1) \
  FIELD(TEACHER3,         "VOCS:TEACHER3",         CSTRING(500), 1) \
  FIELD(TEACHER4,         "VOCS:TEACHER4",         CSTRING(500), 1) \
  FIELD(TEACHER5,         "VOCS:TEACHER5",         CSTRING(500), 1) \
  FIELD(TEACHER6,         "VOCS:TEACHER6",         CSTRING(500), 1) \
  FIELD(TEACHER7,         "VOCS:TEACHER7",         CSTRING(500), 1) \
  FIELD(TEACHER8,         "VOCS:TEACHER8",         CSTRING(500), 1) \
  FIELD(LESSONIS,         "VOCS:LESSONIS",         SHORT, 1) \
  MEMO(Comment,           "VOCS:Comment",          1000)

#define LEXO_LEXOSOUNDLEARN_LAYOUT(FIELD, MEMO) \
  FIELD(NO,                "VOCL:NO",                SHORT, 1) \
  FIELD(RefNO,             "VOCL:RefNO",             SHORT, 1) \
  FIELD(CORRECTANSWERNO,   "VOCL:CORRECTANSWERNO",   BYTE, 1) \
  FIELD(LEARNEXAMPLE,      "VOCL:LEARNEXAMPLE",      STRING(80), 1) \
  FIELD(ONSWITCH,          "VOCL:ONSWITCH",          BYTE, 1) \
  FIELD(TRANSLATEEXAMPLE1, "VOCL:TRANSLATEEXAMPLE1", STRING(80), 1) \
  FIELD(TRANSLATEEXAMPLE2, "VOCL:TRANSLATEEXAMPLE2", STRING(80), 1) \
  FIELD(TRANSLATEEXAMPLE3, "VOCL:TRANSLATEEXAMPLE3", STRING(80), 1) \
  FIELD(TRANSLATEEXAMPLE4, "VOCL:TRANSLATEEXAMPLE4", STRING(80), 1) \
  FIELD(TRANSLATEEXAMPLE5, "VOCL:TRANSLATEEXAMPLE5", STRING(80), 1) \
  FIELD(TRANSLATEEXAMPLE6, "VOCL:TRANSLATEEXAMPLE6", STRING(80), 1) \
  FIELD(TRANSLATEEXAMPLE7, "VOCL:TRANSLATEEXAMPLE7", STRING(80), 1) \
  FIELD(TRANSLATEEXAMPLE8, "VOCL:TRANSLATEEXAMPLE8", STRING(80), 1) \
  FIELD(SOUNDSHOW,         "VOCL:SOUNDSHOW",         STRING(20), 1)

#define LEXO_LEXOSOUNDPRACTISE_KEYS(KEY) \
  KEY(NOKEY,     "VOCS:NOKEY") \
  KEY(LessonKey, "VOCS:LessonKey") \
  KEY(SOUNDKEY,  "VOCS:SOUNDKEY")
#define LEXO_LEXOSOUNDLEARN_KEYS(KEY) \
  KEY(NoKey,    "VOCL:NoKey") \
  KEY(RefKey,   "VOCL:RefKey") \
  KEY(AlphaKey, "VOCL:AlphaKey")
// clang-format on

const tables::TableDecl& LexoSoundPractiseTable();
const tables::TableDecl& LexoSoundLearnTable();

// The tables of this group for the dictionary: T(label, prefix, RecordType, declFunction).
#define LEXO_SOUND_TABLES(T) \
  T(LexoSoundPractise, VOCS, LexoSoundPractiseRecord, LexoSoundPractiseTable) \
  T(LexoSoundLearn,    VOCL, LexoSoundLearnRecord,    LexoSoundLearnTable)

LEXO_RECORD(LexoSoundPractiseRecord, LexoSoundPractiseTable, LEXO_LEXOSOUNDPRACTISE_LAYOUT, LEXO_LEXOSOUNDPRACTISE_KEYS)
LEXO_RECORD(LexoSoundLearnRecord, LexoSoundLearnTable, LEXO_LEXOSOUNDLEARN_LAYOUT, LEXO_LEXOSOUNDLEARN_KEYS)

// The program paths of a learn language's sound file ("\LexoMain\SS." & learn code) and sentence
// file ("\LexoMain\SSM." & learn code) under the data drive and data folder, for
// GLO:F_LexoSoundPractise and GLO:F_LexoSoundLearn.
QString soundPractiseFileName(const QString& learnCode);
QString soundLearnFileName(const QString& learnCode);

}  // namespace lexo::dictionary
