/*
 * Lays out one vocabulary row as a grid: headings, then a line for each given language and one for
 * the translation, then the descriptions and the last change. createWindow makes the widgets with
 * three small factories, places them, and ties them to the VOUX record in one block at the end,
 * which is where to see what is merely shown and what is typed. The record comes from the form's
 * own Context, the same one the constructor takes the relation from. Registration puts the form
 * under its procedure name, so it can be started by name.
 */
#include "UpdateLexo_UnlimitedX.h"
#include "common/ProcedureNames.h"

#include "Dictionary.h"
#include "Globals.h"
#include "PicturePanel.h"
#include "platform/text/Text.h"
#include "platform/window/Procedures.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace lexo::translater {

UpdateLexo_UnlimitedX::UpdateLexo_UnlimitedX(Context& context)
    : ExchangeForm(context, QLatin1String(common::procedure::UpdateLexo_UnlimitedX), dict(context).Relate.Lexo_UnlimitedX) {}

// The title follows the request the form was opened with; a request outside these three gives an
// empty string.
QString UpdateLexo_UnlimitedX::captionFor(int request) {
  switch (request) {
    case ChangeRecord: return QStringLiteral("Change Student Detail");
    case InsertRecord: return QStringLiteral("Add Student");
    case ViewRecord: return QStringLiteral("View Record");
    default: return {};
  }
}

QWidget* UpdateLexo_UnlimitedX::createWindow() {
  const window::FormPage form = makePage(QStringLiteral("External Vocabulary Update"), QStringLiteral("&1) General"));
  QWidget* page = form.page;
  QGridLayout* grid = form.grid;
  auto& VOUX = dict(context()).VOUX;

  // NoFocus on top of read-only keeps the Tab key moving between the fields that can be changed.
  // The width is a maximum counted in capital W's of the field's own font, so 4 allows four times
  // the advance of a W; 0 leaves the width to the grid.
  auto readOnly = [&](const char* name, int width) {
    auto* e = new QLineEdit(page);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    if (width > 0) e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QLatin1Char('W')) * width);
    return e;
  };
  // maxLength limits the characters that can be typed. Points above 0 enlarge or shrink the font;
  // 0 keeps the one inherited from the page.
  auto entry = [&](const char* name, int maxLength, const char* tip, int points) {
    auto* e = new QLineEdit(page);
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(maxLength);
    e->setToolTip(QLatin1String(tip));
    if (points > 0) {
      QFont f = e->font();
      f.setPointSize(points);
      e->setFont(f);
    }
    return e;
  };
  auto figure = [&](const char* name) {
    auto* box = new QCheckBox(page);
    box->setObjectName(QLatin1String(name));
    box->setToolTip(QStringLiteral("Figurative in the selected language."));
    return box;
  };

  QLineEdit* headerNo = readOnly("VOUX:HeaderNo", 6);
  headerNo->setToolTip(QStringLiteral("Main Reference to header"));
  headerNo->setStatusTip(QStringLiteral("Lesson Number"));
  // The language name is read once, while the window is built; unlike the fields bound below, the
  // label does not follow the record.
  auto* language = new QLabel(text::clipped(GLO.TranslaterLan), page);
  language->setObjectName(QStringLiteral("GLO:TranslaterLan"));
  styleText(language, 12, true, language->palette().color(QPalette::WindowText));
  grid->addWidget(headerNo, 0, 0);
  grid->addWidget(language, 0, 2, 1, 2);
  const char* captions[] = {"Word Type:", "WT-Sect", "Word / Phrase", "Idiom"};
  for (int c = 0; c < 4; ++c) grid->addWidget(new QLabel(QLatin1String(captions[c]), page), 1, c);

  QLineEdit* given[7] = {};  // WordType, WordType1, Sentence1, WordType2, Sentence2, WhatAbout1, WhatAbout2
  given[0] = readOnly("VOUX:WordType", 4);
  given[1] = readOnly("VOUX:WordType1", 4);
  given[2] = readOnly("VOUX:Sentence1", 0);
  given[3] = readOnly("VOUX:WordType2", 4);
  given[4] = readOnly("VOUX:Sentence2", 0);
  QCheckBox* figures[3] = {figure("VOUX:Fig1"), figure("VOUX:Fig2"), figure("VOUX:Fig3Trans")};
  auto* wordTypeTrans = entry("VOUX:WordTypeTrans", 3, "Select wordtype", 0);
  // Three characters may be typed, and the box is capped at four W's so that three wide capitals
  // still fit beside the frame.
  wordTypeTrans->setMaximumWidth(wordTypeTrans->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 4);
  auto* sentenceTrans = entry("VOUX:SentenceTrans", 40, "Core word with Reference", 11);
  // The columns follow the captions of row 1. Rows 2 and 3 hold the given languages and row 4 the
  // translation; column 0 stays empty below row 2.
  grid->addWidget(given[0], 2, 0);
  grid->addWidget(given[1], 2, 1);
  grid->addWidget(given[2], 2, 2);
  grid->addWidget(figures[0], 2, 3);
  grid->addWidget(given[3], 3, 1);
  grid->addWidget(given[4], 3, 2);
  grid->addWidget(figures[1], 3, 3);
  grid->addWidget(wordTypeTrans, 4, 1);
  grid->addWidget(sentenceTrans, 4, 2);
  grid->addWidget(figures[2], 4, 3);

  grid->addWidget(new QLabel(QStringLiteral("What About"), page), 5, 2);
  given[5] = readOnly("VOUX:WhatAbout1", 0);
  given[6] = readOnly("VOUX:WhatAbout2", 0);
  auto* whatAboutTrans = entry("VOUX:WhatAboutTrans", 50, "Word description", 11);
  grid->addWidget(given[5], 6, 2);
  grid->addWidget(given[6], 7, 2);
  grid->addWidget(whatAboutTrans, 8, 2);
  QLineEdit* lastUpdate = readOnly("VOUX:LastUpdate", 10);
  grid->addWidget(lastUpdate, 9, 2);
  addButtons(form);

  // Must keep the order of given[]: the loop pairs them by index, so given[3], placed in row 3,
  // shows WordType2.
  const tables::FieldRef givenFields[7] = {VOUX.WordType,  VOUX.WordType1,  VOUX.Sentence1, VOUX.WordType2,
                                           VOUX.Sentence2, VOUX.WhatAbout1, VOUX.WhatAbout2};
  for (int i = 0; i < 7; ++i) showsText(given[i], givenFields[i]);
  showsText(headerNo, VOUX.HeaderNo);
  translatesInto(wordTypeTrans, VOUX.WordTypeTrans);
  translatesInto(sentenceTrans, VOUX.SentenceTrans);
  translatesInto(whatAboutTrans, VOUX.WhatAboutTrans);
  // A box stores 1 when ticked and 0 when not.
  bindCheck(figures[0], VOUX.Fig1);
  bindCheck(figures[1], VOUX.Fig2);
  bindCheck(figures[2], VOUX.Fig3Trans);
  bindDate(lastUpdate, VOUX.LastUpdate, History::Unlisted);
  return form.window;
}

void registerUpdateLexo_UnlimitedX() {
  procedures::define(QLatin1String(common::procedure::UpdateLexo_UnlimitedX),
                     [](Context& c) { return std::make_unique<UpdateLexo_UnlimitedX>(c); });
}

}  // namespace lexo::translater
