/*
 * Holds a fixed table of interface texts in German, English and French and copies it into the
 * dictionary's message file. demoMessages hands the table out for reading, and writeDemoMessages
 * walks it in order, looks each key up and inserts the rows whose key is not there yet. Both work
 * on the same constant array, so what a caller reads is exactly what gets written. Rows travel
 * through the one SAYIT record of the dictionary, which serves first as search key and then as the
 * new entry, so the order of setting, fetching, clearing and filling matters.
 */
#include "DemoMessages.h"

#include "dictionary/Dictionary.h"
#include "platform/tables/DayNumber.h"

#include <iterator>

namespace lexo::demo {

namespace {

using tables::Status;

// clang-format off
const DemoMessage Messages[] = {
    // The selection screen's doors and its loading line, in the "Help" language.
    {"Loading Database, please wait!", "StudentMain", "M", "", "Lade Daten, bitte warten!", "Loading Database, please wait!", "Chargement, patientez !"},
    {"Sound", "StudentMain", "B", "?BSound", "Aussprache", "Sound", "Sons"},
    {"Talk", "StudentMain", "B", "?BStoryBook", "Sprechen", "Talk", "Parler"},
    {"Tutor", "StudentMain", "B", "?BStoryBookGrammar", "Grammatik", "Tutor", "Grammaire"},
    {"Game", "StudentMain", "B", "?BGame", "Spiele", "Game", "Jeux"},

    // The lesson menu and the games menu, in the "Help" language.
    {"Exercises / Video / Tutorial", "StudentStory", "B", "?BGame", "Übungen / Video / Anleitung", "Exercises / Video / Tutorial", "Exercices / Vidéo / Tutoriel"},
    {"Dialogue", "StudentStory", "B", "?BDialogue", "Dialog", "Dialogue", "Dialogue"},
    {"Story", "StudentStory", "B", "?BStory", "Geschichte", "Story", "Histoire"},
    {"PictureBk", "StudentStory", "B", "?BPictureBK", "Bilderbuch", "PictureBk", "Imagier"},
    {"Lexo", "StudentStory", "B", "?BLexo", "Lexo", "Lexo", "Lexo"},
    {"Notes", "StudentStory", "B", "?NewNote", "Notizen", "Notes", "Notes"},
    {"Do", "StudentStory", "B", "?BNotes", "Machen", "Do", "Faire"},
    {"MyVocab", "StudentStory", "B", "?BMyLexo", "Meine Vokabeln", "MyVocab", "Mon vocabulaire"},
    {"MyNotes", "StudentStory", "B", "?BMyNotes", "Meine Notizen", "MyNotes", "Mes notes"},
    {"AboutLesson", "StudentStory", "F", "?VOHC:About", "Worum geht es?", "About the lesson", "De quoi s'agit-il ?",
     "Worum es in dieser Lektion geht, in der Lernsprache", "What this lesson is about, in the language you learn",
     "Le sujet de cette leçon, dans la langue apprise"},
    {"Homework", "StudentStory", "F", "?VOHC:Homework", "Hausaufgabe", "Homework", "Devoirs",
     "Die Hausaufgabe dieser Lektion", "This lesson's homework", "Les devoirs de cette leçon"},
    {"LessonBrowse", "StudentStory", "F", "?Browse:1", "Lektionen", "Lessons", "Leçons",
     "Die Lektionen des Buches: wähle eine", "The book's lessons: choose one", "Les leçons du livre : choisis-en une"},
    {"Flashcard", "StudentStory", "B", "?BFlashcard", "Karteikarten", "Flashcard", "Cartes mémoire"},
    {"Test", "StudentStory", "B", "?BTest", "Test", "Test", "Test"},

    // The vocabulary trainer's instructions, in the home language; the trainer adds the
    // language's name and the mark ("Translate into" + " English!").
    {"Lies und Lerne!", "Flashcards", "", "", "Lies und lerne!", "Read and learn!", "Lis et apprends !"},
    {"Wie sagt man das auf ", "Flashcards", "", "", "Wie sagt man das auf", "How do you say this in", "Comment dit-on cela en"},
    {"Übersetze: ", "Flashcards", "", "", "Übersetze:", "Translate into", "Traduis en"},
    {"Hör und übersetze: ", "Flashcards", "", "", "Hör zu und übersetze:", "Listen and translate into", "Écoute et traduis en"},
    {"Prüfe die Antworten!", "Flashcards", "", "", "Prüfe die Antworten!", "Check the answers!", "Vérifie les réponses !"},
    {"Hör und Schreib!", "Flashcards", "", "", "Hör zu und schreib!", "Listen and write!", "Écoute et écris !"},
    {"Was ist auf dem Bild?", "Flashcards", "", "", "Was ist auf dem Bild?", "What is in the picture?", "Qu'y a-t-il sur l'image ?"},

    // The flash cards and the vocabulary test, in the language learnt: play styles and what a
    // flashed word says.
    {"Look & Write!", "Flashcards", "", "", "Schau & schreib!", "Look & Write!", "Regarde & écris !"},
    {"Translate & Write!", "Flashcards", "", "", "Übersetze & schreib!", "Translate & Write!", "Traduis & écris !"},
    {"What is on the Picture?", "Flashcards", "", "", "Was ist auf dem Bild?", "What is on the Picture?", "Qu'y a-t-il sur l'image ?"},
    {"Listen & Write!", "Flashcards", "", "", "Hör zu & schreib!", "Listen & Write!", "Écoute & écris !"},
    {"Listen & Translate!", "Flashcards", "", "", "Hör zu & übersetze!", "Listen & Translate!", "Écoute & traduis !"},
    {"Listen, Translate & Write!", "Flashcards", "", "", "Hör zu, übersetze & schreib!", "Listen, Translate & Write!", "Écoute, traduis & écris !"},
    {"Unscramble & Write!", "Flashcards", "", "", "Ordne & schreib!", "Unscramble & Write!", "Remets en ordre & écris !"},
    {"Random Show", "Flashcards", "", "", "Zufällige Auswahl", "Random Show", "Au hasard"},
    {"Unhide & Guess!", "Flashcards", "", "", "Aufdecken & raten!", "Unhide & Guess!", "Découvre & devine !"},
    {"Translate!", "Test", "", "", "Übersetze!", "Translate!", "Traduis !"},
    {"Look, Listen & Translate!", "Test", "", "", "Schau, hör zu & übersetze!", "Look, Listen & Translate!", "Regarde, écoute & traduis !"},

    // Their answers and the words saved.
    {"Oh NO!!", "Flashcards", "", "", "Oh nein!!", "Oh NO!!", "Oh non !!"},
    {"The correct answer was ...", "Flashcards", "", "", "Die richtige Antwort war ...", "The correct answer was ...", "La bonne réponse était ..."},
    {"Save to MyVocab!", "Flashcards", "", "", "In MyVocab speichern!", "Save to MyVocab!", "Enregistre dans MyVocab !"},
    {"Not saved!", "Flashcards", "", "", "Nicht gespeichert!", "Not saved!", "Non enregistré !"},
    {"Duplicate!", "Flashcards", "", "", "Schon vorhanden!", "Duplicate!", "Déjà présent !"},
    {"Added", "Flashcards", "", "", "Hinzugefügt", "Added", "Ajoutés"},

    // Their speeds and rounds.
    {"Slow", "Flashcards", "", "", "Langsam", "Slow", "Lent"},
    {"Medium", "Flashcards", "", "", "Mittel", "Medium", "Moyen"},
    {"Fast", "Flashcards", "", "", "Schnell", "Fast", "Rapide"},
    {"Single", "Flashcards", "", "", "Einzeln", "Single", "Un par un"},
    {"Quickfire", "Flashcards", "", "", "Schnellfeuer", "Quickfire", "Tir rapide"},
    {"Rapidfire", "Flashcards", "", "", "Dauerfeuer", "Rapidfire", "Tir continu"},

    // Their word lists.
    {"Notes Lexo!", "Flashcards", "", "", "Wörter der Notizen!", "Notes Lexo!", "Mots des notes !"},
    {"Storybook Lexo!", "Flashcards", "", "", "Wörter der Geschichte!", "Storybook Lexo!", "Mots de l'histoire !"},
    {"Dialogue Lexo!", "Flashcards", "", "", "Wörter des Dialogs!", "Dialogue Lexo!", "Mots du dialogue !"},
    {"Picturebook Lexo!", "Flashcards", "", "", "Wörter des Bilderbuchs!", "Picturebook Lexo!", "Mots de l'imagier !"},
    {"Own Vocab!", "Flashcards", "", "", "Eigene Vokabeln!", "Own Vocab!", "Mon vocabulaire !"},
    {"Combined Lexo!", "Flashcards", "", "", "Alle Wörter!", "Combined Lexo!", "Tous les mots !"},
    {"Vocabulary List", "Test", "", "", "Vokabelliste", "Vocabulary List", "Liste de vocabulaire"},
    {"Storybook Vocab!", "Test", "", "", "Vokabeln der Geschichte!", "Storybook Vocab!", "Vocabulaire de l'histoire !"},
    {"Dialogue Vocab!", "Test", "", "", "Vokabeln des Dialogs!", "Dialogue Vocab!", "Vocabulaire du dialogue !"},
    {"Book Vocab!", "Test", "", "", "Vokabeln des Buches!", "Book Vocab!", "Vocabulaire du livre !"},
    {"All Lesson Vocab!", "Test", "", "", "Alle Vokabeln der Lektion!", "All Lesson Vocab!", "Tout le vocabulaire !"},
    {"Storybook", "Flashcards", "", "", "Geschichte", "Storybook", "Histoire"},
    {"All", "Flashcards", "", "", "Alle", "All", "Tout"},
    {"Picturebook", "Flashcards", "", "", "Bilderbuch", "Picturebook", "Imagier"},
    {"My Data", "Flashcards", "", "", "Meine Daten", "My Data", "Mes données"},
    {"Phrase", "Flashcards", "", "", "Ausdruck", "Phrase", "Expression"},
    {"Vocab", "Flashcards", "", "", "Vokabel", "Vocab", "Mot"},
    {"Own", "Flashcards", "", "", "Eigene", "Own", "Perso"},
    {"Dicti", "Flashcards", "", "", "Wörterb.", "Dicti", "Dico"},
    {"Flash", "Flashcards", "", "", "Karten", "Flash", "Cartes"},

    // Their frames, tabs and buttons.
    {"Select Option", "Flashcards", "", "", "Auswahl", "Select Option", "Options"},
    {"Play Game", "Flashcards", "", "", "Spielen", "Play Game", "Jouer"},
    {"ShowResults", "Test", "", "", "Ergebnisse", "ShowResults", "Résultats"},
    {"1- Select Lexo List", "Flashcards", "", "", "1- Wortliste wählen", "1- Select Lexo List", "1- Choisis la liste"},
    {"2- Timer", "Flashcards", "", "", "2- Zeiten", "2- Timer", "2- Minuterie"},
    {"3- Select Flash Option", "Flashcards", "", "", "3- Spielart wählen", "3- Select Flash Option", "3- Choisis le jeu"},
    {"3- Select Test Option", "Test", "", "", "3- Testart wählen", "3- Select Test Option", "3- Choisis le test"},
    {"4- Make List", "Flashcards", "", "", "4- Liste erstellen", "4- Make List", "4- Crée la liste"},
    {"Select", "Flashcards", "", "", "Auswahl", "Select", "Choix"},
    {"X-tra Key Code", "Flashcards", "", "", "Sonderzeichen", "X-tra Key Code", "Touches spéciales"},
    {"Timer", "Flashcards", "", "", "Zeiten", "Timer", "Minuterie"},
    {"Build && View", "Flashcards", "", "", "Erstellen && ansehen", "Build && View", "Créer && voir"},
    {"Play", "Flashcards", "", "", "Los", "Play", "Jouer"},
    {"Exit", "Flashcards", "", "", "Beenden", "Exit", "Quitter"},
    {"Listen", "Flashcards", "", "", "Anhören", "Listen", "Écouter"},
    {"Next", "Flashcards", "", "", "Weiter", "Next", "Suivant"},
    {"ReStart", "Flashcards", "", "", "Neu starten", "ReStart", "Recommencer"},
    {"Retry", "Flashcards", "", "", "Wiederholen", "Retry", "Réessayer"},
    {"Save", "Flashcards", "", "", "Speichern", "Save", "Enregistrer"},
    {"Purge", "Flashcards", "", "", "Leeren", "Purge", "Vider"},
    {"&Press Me when finished", "Flashcards", "", "", "&Fertig", "&Press Me when finished", "&Terminé"},
    {"Repeat", "Flashcards", "", "", "Nochmal", "Repeat", "Encore"},
    {"Start", "Test", "", "", "Start", "Start", "Commencer"},
    {"Check", "Test", "", "", "Prüfen", "Check", "Vérifier"},
};
// clang-format on

template <class Field>
void putText(Field&& field, const char* text) {
  // The literals are read as UTF-8, so the two bytes of the "Ü" in "Übungen" become one character;
  // a Latin-1 reading would give two wrong ones. The target is a template parameter because the
  // record's fields need not share one type: whatever accepts a QString by assignment will do. A
  // null pointer gives a null QString, so it ends up as an empty text.
  field = QString::fromUtf8(text);
}

}  // namespace

// The span points straight at the constant array and copies nothing. It stays valid for as long as
// the program runs, and its length follows the array, so a row added above needs no count changed
// here.
std::span<const DemoMessage> demoMessages() { return Messages; }

// Adds the missing rows one at a time and stops at the first failure. Nothing is taken back here:
// if the third row, "Talk", fails, the two before it stay written, and a later call finds them
// present and carries on at "Talk". Calling it again after success therefore adds nothing. The
// error pointer may be null, and its text is left alone when all goes well.
bool writeDemoMessages(dictionary::Dictionary& d, QString* error) {
  tables::FileManager& access = d.Access.MultiMessage;
  // This has to be a reference: insertDirect below takes no argument, so the values reach it only
  // through the dictionary's own record, and a filled copy would be ignored. The price is that
  // whatever the caller had in SAYIT is overwritten.
  auto& r = d.SAYIT;
  for (const DemoMessage& m : Messages) {
    // The search key goes in before the fetch, which reads it from the record. The key is the text
    // looked up, not necessarily one shown: "Lies und Lerne!" finds a row whose German text is
    // "Lies und lerne!". It must keep its exact spelling, including the blank at the end of "Wie
    // sagt man das auf ".
    r.MessageGetter = QString::fromUtf8(m.key);
    const Status found = access.fetch(r.MESSAGEKEY);
    // An entry already there is kept as it is, even when its texts differ from the table. A text
    // corrected in the table therefore does not reach a file that already holds its key.
    if (found == Status::Ok) continue;
    // Only NotFound proves that the row is missing. With another status nothing is known about the
    // key, so the run ends here instead of inserting on a guess.
    if (found != Status::NotFound) {
      if (error) *error = QStringLiteral("%1: %2").arg(access.fileName(), statusText(found));
      return false;
    }
    // As the program adds an entry: no rule run (a looked-up text has no kind), flags 0.
    r.clear();
    // The key is set a second time because the clear just above comes between the search and the
    // filling.
    putText(r.MessageGetter, m.key);
    putText(r.MESSAGEFROM, m.from);
    // Kind and field are empty for the Flashcards and Test rows, and the empty text is stored like
    // any other.
    putText(r.MessageType, m.kind);
    putText(r.MessageField, m.field);
    // The numbers stand for the languages: 1 German, 2 English, 3 French. The row "Sound" gives
    // "Aussprache", "Sound" and "Sons".
    putText(r.MESSAGE1, m.deutsch);
    putText(r.MESSAGE2, m.english);
    putText(r.MESSAGE3, m.french);
    // The tips use the same language numbers as the texts. Only three rows, AboutLesson, Homework
    // and LessonBrowse, bring any.
    putText(r.ToolTip1, m.tipDeutsch);
    putText(r.ToolTip2, m.tipEnglish);
    putText(r.ToolTip3, m.tipFrench);
    // The date is that of the insertion, so rows added by a later run carry a later day than those
    // already there.
    r.LASTUPDATE = tables::todayNumber();
    const Status s = access.insertDirect();
    if (s != Status::Ok) {
      // All three values go into one arg call, which fills the places in a single pass, so a
      // percent sign inside a key could not be mistaken for a place marker. Naming the key shows
      // at which row the run stopped.
      if (error) *error = QStringLiteral("%1: the text \"%2\" was not written: %3").arg(access.fileName(), QString::fromUtf8(m.key), statusText(s));
      return false;
    }
  }
  // Reached when each row was either found or inserted, so true does not say that anything was
  // added.
  return true;
}

}  // namespace lexo::demo
