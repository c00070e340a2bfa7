/*
 * Holds the demo course's fixed pictograms, the teacher's remarks on dialogue lines and the texts
 * of the vocabulary trainer's rules page. The tables sit in the unnamed namespace and are reached
 * only through the lookup functions at the end, which count lessons, lines and languages from 1
 * while the arrays count from 0. An unknown word, lesson or line gives an empty string or a null
 * pointer; an unknown home language gives the English page instead. Nothing changes after the
 * tables are built, so the functions can be called in any order.
 */
#include "DemoPictures.h"

#include <QHash>
#include <QStringList>
#include <array>

namespace lexo::demo {

namespace {

// The cast changes only the pointer's type, as u8 literals already hold UTF-8 bytes. The text must
// end with a zero, because no length is passed.
QString s(const char8_t* utf8) { return QString::fromUtf8(reinterpret_cast<const char*>(utf8)); }

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const QHash<QString, QString>& wordPictograms() {
  static const QHash<QString, QString> table = [] {
    // The names are plain ASCII keys, the symbols UTF-8. One entry may hold several symbols, and
    // one symbol may take several code points, so a string's length does not tell how many
    // pictures it shows.
    const std::pair<const char*, const char8_t*> rows[] = {
        // At home
        {"house", u8"🏠"}, {"livingroom", u8"🛋️📺"}, {"sofa", u8"🛋️"}, {"kitchen", u8"🍳🍽️"},
        {"bathroom", u8"🛁🚿"}, {"table", u8"🍽️"}, {"chair", u8"🪑"}, {"bedroom", u8"🛏️🌙"},
        {"window", u8"🪟"}, {"door", u8"🚪"}, {"garden", u8"🌷🌳🌻"}, {"bed", u8"🛏️"}, {"book", u8"📖"},
        {"tea", u8"🍵"}, {"lamp", u8"💡"}, {"cupboard", u8"🗄️"}, {"live", u8"🏡👪"}, {"cook", u8"🧑‍🍳🍲"},
        {"read", u8"🧒📖"}, {"sleep", u8"🛌💤"}, {"big", u8"🐘"}, {"small", u8"🐭"}, {"nice", u8"😍"},
        {"comein", u8"🚪👋"}, {"seeyoutomorrow", u8"👋📅"},
        // Food and shopping
        {"bread", u8"🍞"}, {"milk", u8"🥛"}, {"apple", u8"🍎"}, {"banana", u8"🍌"}, {"cheese", u8"🧀"},
        {"egg", u8"🥚"}, {"money", u8"💰"}, {"euro", u8"💶"}, {"market", u8"🏪🍅🍏"}, {"bag", u8"🛍️"},
        {"fruit", u8"🍇🍎🍐"}, {"vegetables", u8"🥕🥦🥬"}, {"tomato", u8"🍅"}, {"potato", u8"🥔"},
        {"carrot", u8"🥕"}, {"soup", u8"🍲"}, {"buy", u8"🛒💶"}, {"need", u8"🤲🍞"}, {"cost", u8"🏷️💶"},
        {"fresh", u8"🥬💧"}, {"warm", u8"🍞♨️"}, {"cheap", u8"🏷️🪙"}, {"goodmorning", u8"🌅☕"},
        {"thatsall", u8"✅"}, {"thankyouverymuch", u8"🙏😊"},
        // The weather
        {"weather", u8"🌦️"}, {"rain", u8"🌧️"}, {"umbrella", u8"☂️"}, {"jacket", u8"🧥"}, {"sun", u8"☀️"},
        {"sky", u8"🌤️"}, {"park", u8"🌳⛲"}, {"snow", u8"☃️❄️"}, {"summer", u8"🏖️"}, {"winter", u8"⛄"},
        {"autumn", u8"🍂"}, {"spring", u8"🌱🌷"}, {"wind", u8"🌬️"}, {"cloud", u8"☁️"}, {"flower", u8"🌸"},
        {"shine", u8"😎☀️"}, {"play", u8"🧒⚽"}, {"cold", u8"🥶"}, {"hot", u8"🥵"},
        {"blue", u8"🟦"}, {"windy", u8"🌬️🍃"}, {"whatistheweatherlike", u8"🌦️❓"}, {"goodidea", u8"💡👍"},
    };
    QHash<QString, QString> t;
    // insert replaces the value of a key already there, so if a name stood in two rows the later
    // row would win.
    for (const auto& [name, symbols] : rows) t.insert(QLatin1String(name), s(symbols));
    return t;
  }();
  return table;
}

// The pictures of each lesson's dialogue lines, in line order.
const std::array<std::array<const char8_t*, 6>, 3> LinePictures = {{
    {u8"👋🏠", u8"🛋️📺", u8"🍳🛁", u8"🍵🪑", u8"🛏️🪟", u8"🚪👋"},
    {u8"🌅🍞🥛", u8"🍎🏷️", u8"🍎🍌🍌🍌", u8"🥚🥚🥚", u8"🧾💶", u8"💶🙏"},
    {u8"🥶🌧️", u8"☂️🧥", u8"☀️🟦", u8"🌳⛲", u8"🏖️🍂", u8"☁️➡️☀️"},
}};

const content::Text RepeatRemark{"Hör noch einmal zu und sprich beide Sätze nach.",
                                 "Listen again and repeat both sentences.",
                                 "Écoute encore une fois et répète les deux phrases.",
                                 "Escucha otra vez y repite las dos frases."};
const content::Text QuestionRemark{"Eine Frage: Die Stimme geht am Ende nach oben.",
                                   "A question: the voice goes up at the end.",
                                   "Une question : la voix monte à la fin.", "Una pregunta: la voz sube al final."};
const content::Text GoodbyeRemark{"So verabschiedet man sich freundlich.", "This is a friendly way to say goodbye.",
                                  "Voici une façon aimable de dire au revoir.", "Así se despide uno amablemente."};

// The lines of each lesson the teacher speaks up on, with what the teacher says.
struct Remark {
  int lesson, line;
  // Points to one of the constants above, which last as long as the program, so teacherRemark can
  // hand the pointer out without passing on ownership.
  const content::Text* text;
};
// Each lesson has two remarks. A pair of lesson and line should stand here once, since the search
// stops at the first match.
const Remark Remarks[] = {
    {1, 2, &RepeatRemark}, {1, 6, &GoodbyeRemark},  {2, 2, &QuestionRemark},
    {2, 6, &GoodbyeRemark}, {3, 3, &QuestionRemark}, {3, 6, &RepeatRemark},
};

// The rows of Rules are filled by position, so a member added or moved here needs the same change
// in all four rows, or texts land in the wrong place.
struct RulesTexts {
  const char* lang;
  const char* title;
  const char* intro;
  // The position is the exercise's number: the page puts these into an ordered list, which the
  // browser numbers 1 to 9, the range the intro names.
  const char* modes[9];
  const char* check;
  const char* peek;
  const char* letters;
};

// Home languages 1 .. 4 in their own words; the others read the English page.
const RulesTexts Rules[4] = {
    {"de", "Vokabeln lernen", "Der Trainer zeigt die Wörter der Lektion, zehn auf einmal, in zufälliger Reihenfolge. "
     "Wähle oben eine Übung (1 bis 9).",
     {"Lies und lerne: beide Sprachen und das Bild.", "Nur die Fremdsprache: Wie sagt man das in deiner Sprache?",
      "Nur deine Sprache: Wie sagt man das in der Fremdsprache?", "Übersetze in deine Sprache.",
      "Übersetze in die Fremdsprache.", "Hör zu und übersetze in deine Sprache.", "Zeige die Antworten.",
      "Diktat: Hör zu und schreib, was du hörst.", "Was ist auf dem Bild? Schreib das Wort in der Fremdsprache."},
     "Mit dem Haken prüfst du deine Antworten: ein grüner Haken für richtig, ein rotes Kreuz für falsch.",
     "Mit den Pfeilen neben einem Wort schaust du kurz auf das Bild.",
     "Besondere Buchstaben tippst du mit den Tasten aus der Tabelle unten (zum Beispiel Alt+A für ä)."},
    {"en", "Learning vocabulary", "The trainer shows the lesson's words ten at a time, in random order. "
     "Choose an exercise (1 to 9) at the top.",
     {"View and learn: both languages and the picture.", "Foreign language only: how do you say it in your language?",
      "Your language only: how do you say it in the foreign language?", "Translate into your language.",
      "Translate into the foreign language.", "Listen and translate into your language.", "Show the answers.",
      "Dictation: listen and type what you hear.", "What is in the picture? Type the word in the foreign language."},
     "The tick button checks your answers: a green tick for right, a red cross for wrong.",
     "The arrows beside a word give you a quick peek at its picture.",
     "Special letters are typed with the keys in the table below (for example Alt+A for ä)."},
    {"fr", "Apprendre le vocabulaire", "L'entraîneur montre les mots de la leçon, dix à la fois, dans un ordre "
     "aléatoire. Choisis un exercice (1 à 9) en haut.",
     {"Lis et apprends : les deux langues et l'image.", "Seulement la langue étrangère : comment le dis-tu dans ta langue ?",
      "Seulement ta langue : comment le dit-on dans la langue étrangère ?", "Traduis dans ta langue.",
      "Traduis dans la langue étrangère.", "Écoute et traduis dans ta langue.", "Montre les réponses.",
      "Dictée : écoute et écris ce que tu entends.", "Qu'y a-t-il sur l'image ? Écris le mot dans la langue étrangère."},
     "Le bouton coche vérifie tes réponses : une coche verte si c'est juste, une croix rouge si c'est faux.",
     "Les flèches à côté d'un mot te montrent son image un instant.",
     "Les lettres spéciales se tapent avec les touches du tableau en bas (par exemple Alt+A pour ä)."},
    {"es", "Aprender vocabulario", "El entrenador muestra las palabras de la lección, diez cada vez, en orden "
     "aleatorio. Elige un ejercicio (1 a 9) arriba.",
     {"Lee y aprende: los dos idiomas y la imagen.", "Solo el idioma extranjero: ¿cómo se dice en tu idioma?",
      "Solo tu idioma: ¿cómo se dice en el idioma extranjero?", "Traduce a tu idioma.",
      "Traduce al idioma extranjero.", "Escucha y traduce a tu idioma.", "Muestra las respuestas.",
      "Dictado: escucha y escribe lo que oyes.", "¿Qué hay en la imagen? Escribe la palabra en el idioma extranjero."},
     "El botón de marca comprueba tus respuestas: una marca verde si es correcto, una cruz roja si no.",
     "Las flechas junto a una palabra te enseñan su imagen un momento.",
     "Las letras especiales se escriben con las teclas de la tabla de abajo (por ejemplo Alt+A para ä)."},
};

// Keeps a text with & or < from being read as markup. Accented letters pass unchanged, which is
// why the page declares its charset.
QString escaped(const char* text) { return QString::fromUtf8(text).toHtmlEscaped(); }

}  // namespace

// The name must match exactly, capitals included: "house" is found, "House" gives an empty string.
QString wordPictogram(const QString& pictureName) { return wordPictograms().value(pictureName); }

QString lessonPictogram(int lesson) {
  static const char8_t* const pictures[] = {u8"🏠", u8"🛒", u8"🌦️"};
  // The range is checked before the array is read: lesson 3 reads index 2, lessons 0 and 4 give an
  // empty string. A fourth picture needs the 3 raised as well.
  return lesson >= 1 && lesson <= 3 ? s(pictures[lesson - 1]) : QString();
}

QString scenePictogram(int lesson) {
  static const char8_t* const pictures[] = {u8"🏠🛋️🍳", u8"🏪🍎🍞", u8"☀️🌧️❄️"};
  // The same bounds as in lessonPictogram, with its own array; both have to grow together when a
  // lesson is added.
  return lesson >= 1 && lesson <= 3 ? s(pictures[lesson - 1]) : QString();
}

QString linePictogram(int lesson, int line) {
  // The lesson limit follows the table, but the 6 is the inner array's length written out and must
  // change with it.
  if (lesson < 1 || lesson > int(LinePictures.size()) || line < 1 || line > 6) return {};
  return s(LinePictures[size_t(lesson - 1)][size_t(line - 1)]);
}

const content::Text* teacherRemark(int lesson, int line) {
  for (const Remark& r : Remarks)
    if (r.lesson == lesson && r.line == line) return r.text;
  return nullptr;
}

QString trainerRulesPage(int homeLanguage) {
  // Index 1 is the English row: home language 4 reads row 3 (Spanish), while 0, 6 or a negative
  // number falls back to English.
  const RulesTexts& r = Rules[homeLanguage >= 1 && homeLanguage <= 4 ? homeLanguage - 1 : 1];
  // All three values go into one arg call, which replaces them in a single pass, so a percent sign
  // with a digit inside a text would not be taken for a placeholder. The title fills %2 in both
  // places.
  QString html = QStringLiteral("<!DOCTYPE html>\n<html lang=\"%1\">\n<head><meta charset=\"utf-8\"><title>%2</title></head>\n"
                                "<body>\n<h1>%2</h1>\n<p>%3</p>\n<ol>\n")
                     .arg(QLatin1String(r.lang), escaped(r.title), escaped(r.intro));
  for (const char* mode : r.modes) html += QStringLiteral("<li>%1</li>\n").arg(escaped(mode));
  html += QStringLiteral("</ol>\n<p>%1</p>\n<p>%2</p>\n<p>%3</p>\n</body>\n</html>\n")
              .arg(escaped(r.check), escaped(r.peek), escaped(r.letters));
  // The page states UTF-8 in its head, so whoever stores this string has to write it in that
  // encoding.
  return html;
}

}  // namespace lexo::demo
