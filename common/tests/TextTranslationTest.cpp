// The translation of the program's own texts through MultiMessage: the table filling itself, the
// column a copy reads, the repair of entries, and the widths of keys and results.
#include "dictionary/tests/TableDeclarationChecks.h"
#include "platform/tables/DayNumber.h"
#include "common/TextTranslation.h"

#include <gtest/gtest.h>

using namespace lexo;
using namespace lexo::dictionary;
using tables::Status;

namespace {

// Two shared places carry the data of each test: SAYIT, the table's record buffer, and GLO,
// through which the captions take their input and give their result. entry() and addFilled() both
// overwrite SAYIT, so its fields are checked straight after the fetch that filled them.
class TextTranslation : public test::DictionaryFixture {
 protected:
  void SetUp() override {
    DictionaryFixture::SetUp();
    GLO.F_MultiMessage = "C:\\ZVQ_Main\\LexoMain\\MultiMes.tps";
    d.Relate.MultiMessage.Open();
  }
  // Matches the Open() of SetUp; a test that closes the table itself has to open it again before
  // it ends.
  void TearDown() override { d.Relate.MultiMessage.Close(); }

  // Reads the stored entry of a key text into the buffer.
  bool entry(const QString& key) {
    // The key field is primed in the buffer and then looked up without regard to case. On Ok the
    // buffer holds the stored entry, key spelling included; otherwise its fields prove nothing,
    // which is why the callers assert the result.
    d.SAYIT.MessageGetter = key;
    return d.Access.MultiMessage.fetch(d.SAYIT.MESSAGEKEY) == Status::Ok;
  }
  // Inserts an entry directly, with texts in one column: column 4 fills SAYIT:MESSAGE4 and
  // SAYIT:ToolTip4, and 0 leaves the texts blank. A failed insert ends only this helper, not the
  // calling test.
  void addFilled(const QString& key, int column, const QString& textValue, const QString& tip,
                 const QString& type = "B", const QString& field = "?BTalk", const QString& from = "Author") {
    d.SAYIT.clear();
    d.SAYIT.MessageGetter = key;
    d.SAYIT.MessageType = type;
    d.SAYIT.MessageField = field;
    d.SAYIT.MESSAGEFROM = from;
    // An old day number as a marker: if it is still 1000 later, the entry was not written back.
    d.SAYIT.LASTUPDATE = 1000;
    if (column) {
      d.SAYIT.field(QStringLiteral("SAYIT:MESSAGE%1").arg(column)) = textValue;
      d.SAYIT.field(QStringLiteral("SAYIT:ToolTip%1").arg(column)) = tip;
    }
    ASSERT_EQ(d.Access.MultiMessage.insertDirect(), Status::Ok);
  }
  // Passes the control through the globals. MessageTip is left as it is, so a test can plant an
  // old tip and see whether the call removes it.
  void registerTooltip(const common::TooltipCopy& copy, const QString& key, const QString& type, const QString& field) {
    GLO.MessageGetter = key;
    GLO.MessageType = type;
    GLO.MessageField = field;
    common::RegisterTooltip(ctx, copy);
  }
};

TEST_F(TextTranslation, AnEmptyTableFillsItselfAndEveryControlShowsItsOwnKeyText) {
  // The type passed is empty for both, so the stored "B" can only come from the field label:
  // ?BSound gives the character after the question mark.
  const struct {
    const char* key;
    const char* field;
  } controls[] = {{"Sound", "?BSound"}, {"Talk", "?BStoryBook"}};
  for (const auto& c : controls) {
    GLO.MessageTip = "a tip left by an earlier control";
    registerTooltip(common::tooltipCopies::SelectionScreen, c.key, "", c.field);
    EXPECT_EQ(GLO.MessageText.str(), QLatin1String(c.key));
    EXPECT_TRUE(GLO.MessageTip.isBlank()) << "no tool tip, never the previous control's";
    EXPECT_TRUE(GLO.MessageType.isBlank()) << "the selection screen's copy clears the kind";
    ASSERT_TRUE(entry(c.key));
    EXPECT_EQ(d.SAYIT.MESSAGEFROM.str(), QStringLiteral("StudentMain"));
    EXPECT_EQ(d.SAYIT.MessageType.str(), QStringLiteral("B")) << "the kind from the control's label";
    EXPECT_EQ(d.SAYIT.MessageField.str(), QLatin1String(c.field));
    EXPECT_EQ(d.SAYIT.LASTUPDATE.toInt(), tables::todayNumber());
    // The new entry holds no translation in any of the eight columns, so the text shown above is
    // the key text itself.
    for (int n = 1; n <= 8; ++n) EXPECT_TRUE(d.SAYIT.field(QStringLiteral("SAYIT:MESSAGE%1").arg(n)).isBlank());
    EXPECT_EQ(d.SAYIT.POSITIVE.toInt(), 0);
    EXPECT_EQ(d.SAYIT.ACTIVE.toInt(), 0);
  }
  EXPECT_EQ(d.Access.MultiMessage.records(), 2);
  registerTooltip(common::tooltipCopies::SelectionScreen, "TALK", "B", "?BStoryBook");
  EXPECT_EQ(d.Access.MultiMessage.records(), 2) << "key texts are found without regard to case";
  registerTooltip(common::tooltipCopies::SelectionScreen, "Field", "", "?VOHC:About");
  ASSERT_TRUE(entry("Field"));
  EXPECT_EQ(d.SAYIT.MessageType.str(), QStringLiteral("V"));
  EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(TextTranslation, TheProgramLanguagePicksTheColumnAndTheTip) {
  // The trailing blanks of the stored text are not part of the text expected below.
  addFilled("Talk", 1, "Sprechen   ", "Zum Menü der Lektion");
  addFilled("Game", 2, "Play", "The word games");
  struct Case {
    const char* language;
    const char* key;
    const char* text;
    const char* tip;
  } cases[] = {
      {"1", "Talk", "Sprechen", "Zum Menü der Lektion"},
      {"3", "Talk", "Talk", ""},  // a blank column shows the key text
      {"9", "Game", "Play", "The word games"},  // any other code shows English
      {" ", "Game", "Play", "The word games"},
  };
  for (const Case& c : cases) {
    GLO.ProgLanguage = c.language;
    // The kind and field equal the ones addFilled() stored, so the entry has nothing to repair and
    // must keep its old date.
    registerTooltip(common::tooltipCopies::MNU_Storybook, c.key, "B", "?BTalk");
    EXPECT_EQ(GLO.MessageText.str(), QLatin1String(c.text)) << c.language;
    // fromUtf8 because the German tip holds an umlaut; the captions and key texts compared here
    // are plain ASCII, so Latin-1 is enough for them.
    EXPECT_EQ(GLO.MessageTip.str(), QString::fromUtf8(c.tip)) << c.language;
    EXPECT_EQ(GLO.MessageType.str(), QStringLiteral("B")) << "the lesson menu's copy keeps the kind";
  }
  ASSERT_TRUE(entry("Talk"));
  EXPECT_EQ(d.SAYIT.LASTUPDATE.toInt(), 1000) << "a complete entry is not written back";
}

TEST_F(TextTranslation, AnEntryAddedByTheLookUpIsRepairedByTheCaptionsAndKeepsItsTexts) {
  GLO.LanguageLearn = "4";
  const common::LookUpCopy& copy = common::lookUpCopies::Mailbox;
  // The first look-up misses, returns the key text and inserts an entry with the copy's tag but no
  // kind or field, as it is given no control to take them from.
  EXPECT_EQ(common::LookUpMessageText(ctx, copy, "Send the note"), QStringLiteral("Send the note"));
  ASSERT_TRUE(entry("Send the note"));
  EXPECT_EQ(d.SAYIT.MESSAGEFROM.str(), QStringLiteral("StudentStory"));
  EXPECT_TRUE(d.SAYIT.MessageType.isBlank());
  EXPECT_TRUE(d.SAYIT.MessageField.isBlank());
  // entry() left this record in the buffer, so the update changes the entry just added. Column 4
  // is the one this copy reads for learn language 4.
  d.SAYIT.MESSAGE4 = "Enviar la nota";
  d.SAYIT.LASTUPDATE = 1000;
  ASSERT_EQ(d.Access.MultiMessage.updateDirect(), Status::Ok);
  EXPECT_EQ(common::LookUpMessageText(ctx, copy, "SEND THE NOTE"), QStringLiteral("Enviar la nota"));

  // The copy used next sets the program language to the learn language; both are 4 here, so the
  // caption reads the column filled above.
  GLO.ProgLanguage = "4";
  registerTooltip(common::tooltipCopies::Make_MultiChoiceExercise, "Send the note", "B", "?BSend");
  EXPECT_EQ(GLO.MessageText.str(), QStringLiteral("Enviar la nota"));
  ASSERT_TRUE(entry("Send the note"));
  EXPECT_EQ(d.SAYIT.MessageType.str(), QStringLiteral("B"));
  EXPECT_EQ(d.SAYIT.MessageField.str(), QStringLiteral("?BSend"));
  EXPECT_EQ(d.SAYIT.MESSAGEFROM.str(), QStringLiteral("StudentStory")) << "a filled tag stays";
  EXPECT_EQ(d.SAYIT.MESSAGE4.str(), QStringLiteral("Enviar la nota"));
  EXPECT_EQ(d.SAYIT.LASTUPDATE.toInt(), tables::todayNumber());
}

TEST_F(TextTranslation, EveryCopyReadsItsOwnColumnAndCutsToItsWidths) {
  GLO.LanguageHome = "1";
  GLO.LanguageLearn = "3";
  addFilled("Wie sagt man das auf ", 1, "Wie sagt man das auf", "");
  // The buffer still holds the entry just inserted, so this gives it a second column instead of
  // adding another entry.
  d.SAYIT.MESSAGE3 = "Comment dit-on en (a rather long French text)";
  ASSERT_EQ(d.Access.MultiMessage.updateDirect(), Status::Ok);
  struct Case {
    const common::LookUpCopy& copy;
    const char* text;
  } cases[] = {
      {common::lookUpCopies::LexoTutor_Student_New, "Wie sagt man das auf"},  // by the home language
      {common::lookUpCopies::Do_Test_New, "Comment dit-on en (a rather long French"},  // a local of 30
      {common::lookUpCopies::FlashCardsViewLexo, "Comment dit-on en (a rather long French"},  // GLO:MessageText
  };
  for (const Case& c : cases) {
    const QString result = common::LookUpMessageText(ctx, c.copy, "Wie sagt man das auf ");
    // The expected width comes from the copy itself. With 30, the French text ends at "(a rather
    // lo"; left() leaves a text shorter than the width as it is.
    EXPECT_EQ(result, QString::fromUtf8(c.text).left(c.copy.resultWidth)) << c.copy.procedure;
  }
  // Of the 45 characters assigned to the column 39 came back, cut just before a blank, although
  // the same global returns a key text of 45 below: the cut is made by the column, not by the
  // global.
  EXPECT_EQ(GLO.MessageText.str(), QStringLiteral("Comment dit-on en (a rather long French")) << "a global copy's result";

  // A key text of 45 characters is stored as its first 40, and shares its entry.
  const QString longKey = QStringLiteral("Choose the right answer from the list below");
  ASSERT_EQ(longKey.size(), 43);
  const QString key45 = longKey + QStringLiteral("!!");
  common::LookUpMessageText(ctx, common::lookUpCopies::Funnels, key45);
  EXPECT_EQ(GLO.MessageText.str(), key45) << "the result is the whole key text";
  ASSERT_TRUE(entry(key45.left(40)));
  EXPECT_EQ(d.SAYIT.MessageGetter.str(), key45.left(40));
  EXPECT_EQ(d.SAYIT.MESSAGEFROM.str(), QStringLiteral("Funnels"));
  const auto before = d.Access.MultiMessage.records();
  // This key text has 50 characters and differs only after the 40th, so it finds the entry that
  // the Funnels copy added.
  common::LookUpMessageText(ctx, common::lookUpCopies::Snakes, key45.left(40) + QStringLiteral(" other end"));
  EXPECT_EQ(d.Access.MultiMessage.records(), before);
}

// A window's look-ups whose missing entries wait for its end: the same texts at once, the same
// entries once it is done, each missed key once and in the order it was missed, and an entry
// another window added meanwhile keeps its texts.
TEST_F(TextTranslation, LookUpsAddedLaterShowTheSameTextsAndAddTheSameEntriesAtTheEnd) {
  GLO.LanguageLearn = "4";
  addFilled("Mailing Document", 4, "Enviando el documento", "");
  // One object serves one copy: that copy's column and tag apply to the look-ups made through it,
  // and the misses are collected in it until addMissing().
  common::LookUpsAddedLater lookUps(common::lookUpCopies::Mailbox);
  EXPECT_EQ(lookUps.text(ctx, "Mailing Document"), QStringLiteral("Enviando el documento"));
  EXPECT_EQ(lookUps.text(ctx, "Document NOT Mailed"), QStringLiteral("Document NOT Mailed"));
  EXPECT_EQ(lookUps.text(ctx, "Mail this Document?"), QStringLiteral("Mail this Document?"));
  EXPECT_EQ(lookUps.text(ctx, "DOCUMENT not MAILED"), QStringLiteral("DOCUMENT not MAILED")) << "still missing";
  EXPECT_EQ(d.Access.MultiMessage.records(), 1) << "nothing is written before the end";

  addFilled("Mail this Document?", 4, "¿Enviar este documento?", "", "", "", "Translator");
  // Of the two keys missed, one was added by addFilled() meanwhile, so only "Document NOT Mailed"
  // is inserted: 1 entry from the start, 1 from the translator and 1 from here make 3.
  lookUps.addMissing(ctx);
  EXPECT_EQ(d.Access.MultiMessage.records(), 3);
  ASSERT_TRUE(entry("Document NOT Mailed"));
  EXPECT_EQ(d.SAYIT.MessageGetter.str(), QStringLiteral("Document NOT Mailed")) << "as it was first missed";
  EXPECT_EQ(d.SAYIT.MESSAGEFROM.str(), QStringLiteral("StudentStory"));
  EXPECT_TRUE(d.SAYIT.MessageType.isBlank());
  EXPECT_EQ(d.SAYIT.LASTUPDATE.toInt(), tables::todayNumber());
  ASSERT_TRUE(entry("Mail this Document?"));
  EXPECT_EQ(d.SAYIT.MESSAGEFROM.str(), QStringLiteral("Translator"));
  EXPECT_EQ(d.SAYIT.MESSAGE4.str(), QStringLiteral("¿Enviar este documento?"));

  lookUps.addMissing(ctx);
  EXPECT_EQ(d.Access.MultiMessage.records(), 3) << "added once";
}

TEST_F(TextTranslation, ATableNotOpenHereShowsTheKeyTextAndAddsNothing) {
  d.Relate.MultiMessage.Close();
  GLO.MessageTip = "old";
  registerTooltip(common::tooltipCopies::SelectionScreen, "Sound", "B", "?BSound");
  EXPECT_EQ(GLO.MessageText.str(), QStringLiteral("Sound"));
  EXPECT_TRUE(GLO.MessageTip.isBlank());
  EXPECT_EQ(common::LookUpMessageText(ctx, common::lookUpCopies::Do_Test_New, "Test"), QStringLiteral("Test"));
  EXPECT_TRUE(boxes.shown().empty()) << "nothing is reported";
  // Opened again to count the entries, and so that TearDown() has an open table to close.
  d.Relate.MultiMessage.Open();
  EXPECT_EQ(d.Access.MultiMessage.records(), 0);
}

TEST_F(TextTranslation, TheMultipleChoiceCopyTurnsTheProgramLanguageToTheLearnLanguage) {
  GLO.ProgLanguage = "2";
  GLO.LanguageLearn = "5";
  // The change outlasts the call: GLO.ProgLanguage goes from 2 to 5, so captions registered
  // afterwards go by the new language as well.
  registerTooltip(common::tooltipCopies::Make_MultiChoiceExercise, "Next", "B", "?BNext");
  EXPECT_EQ(GLO.ProgLanguage.str(), QStringLiteral("5"));
  ASSERT_TRUE(entry("Next"));
  EXPECT_EQ(d.SAYIT.MESSAGEFROM.str(), QStringLiteral("MultiBooBoo"));
}

}  // namespace
