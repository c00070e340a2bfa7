// The texts of the demo course.  Written for the course, in plain everyday language; the
// Spanish column is filled where the course offers Spanish (titles, word lists, the first two
// dialogues) and left empty elsewhere on purpose.
#include "DemoCourseContent.h"

namespace lexo::demo::content {

// Holds the demo course's texts as constant tables and hands them out by reference or as fresh
// strings; it writes no file itself. Phrases sit in four-column texts, and a language number from
// 1 to 4 picks the column. The tables handed out are static locals, built on the first call and
// kept until the program ends, so callers need no set-up call and may hold the references. The
// tables depend on each other: questions quote dialogues and stories, dictionary words carry an
// index into the topics, and word rows use codes from the word type table.
QString Text::in(int language) const {
  switch (language) {
    // The columns are stored as UTF-8 bytes, so they must be read back with fromUtf8; as Latin-1
    // the two bytes of an ü would turn into two wrong characters. A column left out of a table row
    // comes back as an empty string, which is how a missing Spanish text reaches the caller.
    case 1: return QString::fromUtf8(de);
    case 2: return QString::fromUtf8(en);
    case 3: return QString::fromUtf8(fr);
    case 4: return QString::fromUtf8(es);
  }
  // A language number outside 1 to 4 gives the same empty string as a column that was not filled,
  // so a caller cannot tell a wrong number from a missing translation.
  return {};
}

namespace {

// ---------------------------------------------------------------------------------------------
// Lesson 1: at home

Lesson lessonHome() {
  // The lesson is filled field by field, not by one long initializer, so a field can be added or
  // moved without shifting the others. Inside a field the order does count: a text is always
  // German, English, French, Spanish, and leaving out a language in the middle would move the
  // later ones into the wrong column.
  Lesson l;
  // The number ties the lesson to other tables: the rows of choiceQuestions start with it, and the
  // header's DemoLessons lists it. Changing it here alone would leave those rows pointing at a
  // lesson that is not there.
  l.number = 1;
  l.title = {"Zu Hause", "At home", "À la maison", "En casa"};
  l.subtitle = {"Räume und Möbel", "Rooms and furniture", "Pièces et meubles", "Habitaciones y muebles"};
  l.dialogueTitle = {"Besuch bei Anna", "A visit to Anna", "Visite chez Anna", "De visita en casa de Anna"};
  l.dialogueSubtitle = {"Anna zeigt Tom ihr Haus", "Anna shows Tom her house", "Anna montre sa maison à Tom",
                        "Anna le enseña su casa a Tom"};
  // The story's title and subtitle stop after French, as do the story paragraphs, so asking for
  // them in language 4 gives an empty string. The topic and task that go with the story do have
  // Spanish further down.
  l.storyTitle = {"Annas Haus", "Anna's house", "La maison d'Anna"};
  l.storySubtitle = {"Ein Tag zu Hause", "A day at home", "Une journée à la maison"};
  l.homeworkTitle = {"Mein Zuhause", "My home", "Chez moi", "Mi casa"};
  l.about = {"In dieser Lektion lernst du die Zimmer und Möbel eines Hauses.",
             "In this lesson you learn the rooms and furniture of a house.",
             "Dans cette leçon, tu apprends les pièces et les meubles d'une maison.",
             "En esta lección aprendes las habitaciones y los muebles de una casa."};
  l.homework = {"Zeichne dein Haus und schreibe die Namen der Zimmer dazu.",
                "Draw your home and write the names of the rooms on it.",
                "Dessine ta maison et écris le nom des pièces.",
                "Dibuja tu casa y escribe los nombres de las habitaciones."};
  // Both teacher's comments have three languages only, so whoever shows or stores them for a
  // Spanish speaker gets an empty text and has to cope with it.
  l.dialogueComment = {"Achte auf die Artikel der Zimmer.", "Pay attention to the articles of the rooms.",
                       "Fais attention aux articles des pièces."};
  l.storyComment = {"Lies die Geschichte laut und zeige die Dinge im Bild.",
                    "Read the story aloud and point to the things in the picture.",
                    "Lis l'histoire à haute voix et montre les objets sur l'image."};
  // The two names belong to the two halves of each exchange below: the first text of a pair is
  // spoken by person1, the second by person2. Swapping the names alone would make Anna the guest
  // in her own house, since Tom's lines thank her for the invitation.
  l.person1 = "Anna";
  l.person2 = "Tom";
  // Each element is one exchange of two texts, a line and its reply, so six elements make twelve
  // spoken lines. An exchange always needs both halves; a speaker cannot talk twice in a row
  // without a reply between. The words marked "D" in the word list below occur in these lines, if
  // need be in another form, so a changed sentence can call for a changed word row.
  l.dialogue = {
      {{"Hallo Tom! Komm herein.", "Hello Tom! Come in.", "Salut Tom ! Entre.", "¡Hola, Tom! Pasa."},
       {"Danke, Anna. Dein Haus ist schön.", "Thank you, Anna. Your house is nice.", "Merci, Anna. Ta maison est belle.",
        "Gracias, Anna. Tu casa es bonita."}},
      {{"Das ist das Wohnzimmer. Hier steht das Sofa.", "This is the living room. The sofa is here.",
        "Voici le salon. Le canapé est ici.", "Esta es la sala de estar. Aquí está el sofá."},
       {"Das Sofa ist groß. Und wo ist die Küche?", "The sofa is big. And where is the kitchen?",
        "Le canapé est grand. Et où est la cuisine ?", "El sofá es grande. ¿Y dónde está la cocina?"}},
      {{"Die Küche ist neben dem Bad.", "The kitchen is next to the bathroom.",
        "La cuisine est à côté de la salle de bains.", "La cocina está al lado del baño."},
       {"Der Tisch in der Küche ist sehr schön.", "The table in the kitchen is very nice.",
        "La table de la cuisine est très belle.", "La mesa de la cocina es muy bonita."}},
      {{"Möchtest du einen Tee?", "Would you like a cup of tea?", "Tu veux un thé ?", "¿Quieres un té?"},
       {"Ja, gern. Ich setze mich auf den Stuhl.", "Yes, please. I will sit on the chair.",
        "Oui, volontiers. Je m'assieds sur la chaise.", "Sí, por favor. Me siento en la silla."}},
      {{"Mein Schlafzimmer ist oben. Das Fenster ist groß.", "My bedroom is upstairs. The window is big.",
        "Ma chambre est en haut. La fenêtre est grande.", "Mi dormitorio está arriba. La ventana es grande."},
       {"Du hast ein schönes Schlafzimmer.", "You have a nice bedroom.", "Tu as une belle chambre.",
        "Tienes un dormitorio bonito."}},
      {{"Danke! Die Tür ist immer offen für dich.", "Thank you! The door is always open for you.",
        "Merci ! La porte est toujours ouverte pour toi.", "¡Gracias! La puerta siempre está abierta para ti."},
       {"Bis morgen, Anna!", "See you tomorrow, Anna!", "À demain, Anna !", "¡Hasta mañana, Anna!"}},
  };
  // Three paragraphs, each one text in three languages. The story questions take their answers
  // from here, the red door and the sofa in the evening, and the words marked "S" in the list
  // below occur here in some form: wohnen as wohnt, lesen as liest. Change a paragraph together
  // with those rows.
  l.story = {
      {"Anna wohnt in einem kleinen Haus. Das Haus hat einen Garten und eine rote Tür.",
       "Anna lives in a small house. The house has a garden and a red door.",
       "Anna habite dans une petite maison. La maison a un jardin et une porte rouge."},
      {"Morgens kocht Anna in der Küche. Sie trinkt Tee am Tisch und schaut aus dem Fenster.",
       "In the morning Anna cooks in the kitchen. She drinks tea at the table and looks out of the window.",
       "Le matin, Anna cuisine dans la cuisine. Elle boit du thé à la table et regarde par la fenêtre."},
      {"Abends liest sie auf dem Sofa ein Buch. Um zehn Uhr geht sie ins Bett und schläft.",
       "In the evening she reads a book on the sofa. At ten o'clock she goes to bed and sleeps.",
       "Le soir, elle lit un livre sur le canapé. À dix heures, elle va au lit et dort."},
  };
  // A row is the question followed by three answers, and the right one comes first: the sofa is in
  // the living room. Nothing else marks it, so reordering the answers silently changes the
  // solution, and a screen that shows them in stored order would give it away.
  l.dialogueQuestions = {
      {{"Wo steht das Sofa?", "Where is the sofa?", "Où est le canapé ?"},
       {"Im Wohnzimmer.", "In the living room.", "Dans le salon."},
       {"In der Küche.", "In the kitchen.", "Dans la cuisine."},
       {"Im Garten.", "In the garden.", "Dans le jardin."}},
      {{"Was möchte Tom trinken?", "What would Tom like to drink?", "Que veut boire Tom ?"},
       {"Tee.", "Tea.", "Du thé."},
       {"Kaffee.", "Coffee.", "Du café."},
       {"Wasser.", "Water.", "De l'eau."}},
  };
  // The right answer stands first here too. The wrong ones are picked from things that really
  // occur: Anna does go to bed and does cook in the kitchen, but she reads on the sofa. A new
  // story sentence must not make one of the wrong answers true.
  l.storyQuestions = {
      {{"Welche Farbe hat die Tür?", "What colour is the door?", "De quelle couleur est la porte ?"},
       {"Rot.", "Red.", "Rouge."},
       {"Blau.", "Blue.", "Bleue."},
       {"Grün.", "Green.", "Verte."}},
      {{"Wo liest Anna abends?", "Where does Anna read in the evening?", "Où Anna lit-elle le soir ?"},
       {"Auf dem Sofa.", "On the sofa.", "Sur le canapé."},
       {"Im Bett.", "In bed.", "Au lit."},
       {"In der Küche.", "In the kitchen.", "Dans la cuisine."}},
  };
  // These four texts carry Spanish, unlike the story and the questions. A lesson read in language
  // 4 therefore has its topics and tasks but an empty story.
  l.dialogueTopic = {"Dein Lieblingszimmer", "Your favourite room", "Ta pièce préférée", "Tu habitación favorita"};
  l.dialogueTask = {"Welches Zimmer magst du am liebsten? Warum?", "Which room do you like best? Why?",
                    "Quelle pièce préfères-tu ? Pourquoi ?", "¿Qué habitación te gusta más? ¿Por qué?"};
  l.storyTopic = {"Ein Tag zu Hause", "A day at home", "Une journée à la maison", "Un día en casa"};
  l.storyTask = {"Was machst du morgens und abends zu Hause?", "What do you do at home in the morning and in the evening?",
                 "Que fais-tu à la maison le matin et le soir ?", "¿Qué haces en casa por la mañana y por la noche?"};
  // Each note starts with a one-letter code, then its title and its body. Every lesson has one "G"
  // note followed by one "T" note, and the titles of the "T" notes name them as tasks. The rooms
  // in the first note stand in the word list below with the same articles; keep the two in step.
  l.notes = {
      {"G",
       {"Wortschatz: die Zimmer", "Vocabulary: the rooms", "Vocabulaire : les pièces", "Vocabulario: las habitaciones"},
       {"Lerne die Zimmer mit Artikel: das Wohnzimmer, die Küche, das Bad, das Schlafzimmer.",
        "Learn the rooms with their article: the living room, the kitchen, the bathroom, the bedroom.",
        "Apprends les pièces avec l'article : le salon, la cuisine, la salle de bains, la chambre.",
        "Aprende las habitaciones con el artículo: la sala de estar, la cocina, el baño, el dormitorio."}},
      {"T",
       {"Aufgabe: Mein Zimmer", "Task: my room", "Devoir : ma chambre", "Tarea: mi habitación"},
       {"Beschreibe dein Zimmer in drei Sätzen.", "Describe your room in three sentences.",
        "Décris ta chambre en trois phrases.", "Describe tu habitación en tres frases."}},
  };
  // A row holds the word type code, a letter for where the word belongs, and the word in all four
  // languages. "D" words occur in the dialogue and "S" words in the story; "T" is used for the
  // lamp and the cupboard, which are in neither. The type code must be one that wordTypeRows
  // knows, or wordTypeName can only give the code back.
  l.words = {
      {"NOU", "D", {"das Haus", "the house", "la maison", "la casa"}},
      {"NOU", "D", {"das Wohnzimmer", "the living room", "le salon", "la sala de estar"}},
      {"NOU", "D", {"das Sofa", "the sofa", "le canapé", "el sofá"}},
      {"NOU", "D", {"die Küche", "the kitchen", "la cuisine", "la cocina"}},
      {"NOU", "D", {"das Bad", "the bathroom", "la salle de bains", "el baño"}},
      {"NOU", "D", {"der Tisch", "the table", "la table", "la mesa"}},
      {"NOU", "D", {"der Stuhl", "the chair", "la chaise", "la silla"}},
      {"NOU", "D", {"das Schlafzimmer", "the bedroom", "la chambre", "el dormitorio"}},
      {"NOU", "D", {"das Fenster", "the window", "la fenêtre", "la ventana"}},
      {"NOU", "D", {"die Tür", "the door", "la porte", "la puerta"}},
      {"NOU", "S", {"der Garten", "the garden", "le jardin", "el jardín"}},
      {"NOU", "S", {"das Bett", "the bed", "le lit", "la cama"}},
      {"NOU", "S", {"das Buch", "the book", "le livre", "el libro"}},
      {"NOU", "D", {"der Tee", "the tea", "le thé", "el té"}},
      {"NOU", "T", {"die Lampe", "the lamp", "la lampe", "la lámpara"}},
      {"NOU", "T", {"der Schrank", "the cupboard", "l'armoire", "el armario"}},
      {"VER", "S", {"wohnen", "to live", "habiter", "vivir"}},
      {"VER", "S", {"kochen", "to cook", "cuisiner", "cocinar"}},
      {"VER", "S", {"lesen", "to read", "lire", "leer"}},
      {"VER", "S", {"schlafen", "to sleep", "dormir", "dormir"}},
      {"ADJ", "D", {"groß", "big", "grand", "grande"}},
      {"ADJ", "S", {"klein", "small", "petit", "pequeño"}},
      {"ADJ", "D", {"schön", "nice", "beau", "bonito"}},
      {"AAA", "D", {"Komm herein", "Come in", "Entre", "Pasa"}},
      {"AAA", "D", {"Bis morgen", "See you tomorrow", "À demain", "Hasta mañana"}},
  };
  return l;
}

// ---------------------------------------------------------------------------------------------
// Lesson 2: food and shopping

Lesson lessonShopping() {
  // Built the same way as the first lesson, with the same fields in the same order, so the lessons
  // can be compared side by side. A field forgotten here would raise no error; it would simply
  // stay at its default.
  Lesson l;
  l.number = 2;
  l.title = {"Essen und Einkaufen", "Food and shopping", "Manger et faire les courses", "Comida y compras"};
  l.subtitle = {"Auf dem Markt", "At the market", "Au marché", "En el mercado"};
  l.dialogueTitle = {"Am Marktstand", "At the market stall", "Au stand du marché", "En el puesto del mercado"};
  l.dialogueSubtitle = {"Lisa kauft Obst und Eier", "Lisa buys fruit and eggs", "Lisa achète des fruits et des œufs",
                        "Lisa compra fruta y huevos"};
  // As in the first lesson, the story's title and subtitle have no Spanish column, while the
  // dialogue's title and subtitle do.
  l.storyTitle = {"Der Markt am Samstag", "The Saturday market", "Le marché du samedi"};
  l.storySubtitle = {"Lisa kocht eine Suppe", "Lisa cooks a soup", "Lisa prépare une soupe"};
  l.homeworkTitle = {"Meine Einkaufsliste", "My shopping list", "Ma liste de courses", "Mi lista de la compra"};
  l.about = {"Du lernst Lebensmittel, Preise und Sätze zum Einkaufen.",
             "You learn food words, prices and sentences for shopping.",
             "Tu apprends les aliments, les prix et des phrases pour faire les courses.",
             "Aprendes alimentos, precios y frases para hacer la compra."};
  l.homework = {"Schreibe auf, was du diese Woche kaufst und was es kostet.",
                "Write down what you buy this week and what it costs.",
                "Écris ce que tu achètes cette semaine et combien ça coûte.",
                "Escribe qué compras esta semana y cuánto cuesta."};
  l.dialogueComment = {"Übe die Fragen nach dem Preis.", "Practise asking for the price.",
                       "Entraîne-toi à demander le prix."};
  l.storyComment = {"Sammle alle Lebensmittel aus der Geschichte.", "Collect all the food words in the story.",
                    "Relève tous les aliments de l'histoire."};
  // Lisa is the customer and speaks first in every exchange, Ben is the seller and answers. The
  // question about how many eggs Lisa buys relies on these names, so a new name has to be changed
  // in the story and the questions as well.
  l.person1 = "Lisa";
  l.person2 = "Ben";
  // The figures are used again in the questions: two euros for a kilo of apples and six eggs. The
  // total of eight euros fifty and the three bananas supply wrong answers there, so changing a
  // price or an amount means checking dialogueQuestions.
  l.dialogue = {
      {{"Guten Morgen! Ich brauche Brot und Milch.", "Good morning! I need bread and milk.",
        "Bonjour ! J'ai besoin de pain et de lait.", "¡Buenos días! Necesito pan y leche."},
       {"Guten Morgen! Das Brot ist noch warm.", "Good morning! The bread is still warm.",
        "Bonjour ! Le pain est encore chaud.", "¡Buenos días! El pan todavía está caliente."}},
      {{"Was kosten die Äpfel?", "How much are the apples?", "Combien coûtent les pommes ?",
        "¿Cuánto cuestan las manzanas?"},
       {"Ein Kilo kostet zwei Euro.", "One kilo costs two euros.", "Un kilo coûte deux euros.",
        "Un kilo cuesta dos euros."}},
      {{"Dann nehme ich ein Kilo Äpfel und drei Bananen.", "Then I'll take a kilo of apples and three bananas.",
        "Alors je prends un kilo de pommes et trois bananes.", "Entonces me llevo un kilo de manzanas y tres plátanos."},
       {"Gern. Möchten Sie auch Käse?", "Certainly. Would you like some cheese too?",
        "Volontiers. Vous voulez aussi du fromage ?", "Claro. ¿Quiere también queso?"}},
      {{"Nein, danke. Aber ich brauche Eier.", "No, thank you. But I need eggs.", "Non, merci. Mais j'ai besoin d'œufs.",
        "No, gracias. Pero necesito huevos."},
       {"Hier sind sechs Eier. Sonst noch etwas?", "Here are six eggs. Anything else?", "Voici six œufs. Et avec ça ?",
        "Aquí tiene seis huevos. ¿Algo más?"}},
      {{"Das ist alles. Wie viel macht das?", "That's all. How much is that?", "C'est tout. Ça fait combien ?",
        "Eso es todo. ¿Cuánto es?"},
       {"Das macht acht Euro fünfzig.", "That comes to eight euros fifty.", "Ça fait huit euros cinquante.",
        "Son ocho euros con cincuenta."}},
      {{"Hier ist das Geld. Vielen Dank!", "Here is the money. Thank you very much!",
        "Voici l'argent. Merci beaucoup !", "Aquí tiene el dinero. ¡Muchas gracias!"},
       {"Danke! Einen schönen Tag noch!", "Thank you! Have a nice day!", "Merci ! Bonne journée !",
        "¡Gracias! ¡Que tenga un buen día!"}},
  };
  // The story says Samstag and soup, which are the right answers below. The words marked "S", from
  // Markt to billig, are taken from these three paragraphs, partly as plurals or inflected forms
  // such as Tomaten for Tomate.
  l.story = {
      {"Jeden Samstag geht Lisa auf den Markt. Sie nimmt eine große Tasche mit.",
       "Every Saturday Lisa goes to the market. She takes a big bag with her.",
       "Chaque samedi, Lisa va au marché. Elle prend un grand sac."},
      {"Auf dem Markt gibt es Obst, Gemüse und Käse. Die Tomaten sind rot und frisch.",
       "At the market there is fruit, vegetables and cheese. The tomatoes are red and fresh.",
       "Au marché, il y a des fruits, des légumes et du fromage. Les tomates sont rouges et fraîches."},
      {"Sie kauft gern billig ein. Zu Hause kocht Lisa eine Suppe mit Kartoffeln und Karotten.",
       "She likes to buy cheap food. At home Lisa cooks a soup with potatoes and carrots.",
       "Elle aime acheter bon marché. À la maison, Lisa prépare une soupe avec des pommes de terre et des carottes."},
  };
  // The right answer is first. Acht Euro and Drei are wrong but heard in the dialogue, as part of
  // the total and as the number of bananas, so the learner has to listen to what each number
  // belongs to.
  l.dialogueQuestions = {
      {{"Was kostet ein Kilo Äpfel?", "How much does a kilo of apples cost?", "Combien coûte un kilo de pommes ?"},
       {"Zwei Euro.", "Two euros.", "Deux euros."},
       {"Drei Euro.", "Three euros.", "Trois euros."},
       {"Acht Euro.", "Eight euros.", "Huit euros."}},
      {{"Wie viele Eier kauft Lisa?", "How many eggs does Lisa buy?", "Combien d'œufs Lisa achète-t-elle ?"},
       {"Sechs.", "Six.", "Six."},
       {"Drei.", "Three.", "Trois."},
       {"Zehn.", "Ten.", "Dix."}},
  };
  // First the right answer, then two wrong ones. The story mentions neither Monday nor Sunday,
  // neither cake nor rice; should a later edit bring one of them in, the question could become
  // ambiguous.
  l.storyQuestions = {
      {{"Wann geht Lisa auf den Markt?", "When does Lisa go to the market?", "Quand Lisa va-t-elle au marché ?"},
       {"Am Samstag.", "On Saturday.", "Le samedi."},
       {"Am Montag.", "On Monday.", "Le lundi."},
       {"Am Sonntag.", "On Sunday.", "Le dimanche."}},
      {{"Was kocht Lisa zu Hause?", "What does Lisa cook at home?", "Que prépare Lisa à la maison ?"},
       {"Eine Suppe.", "A soup.", "Une soupe."},
       {"Einen Kuchen.", "A cake.", "Un gâteau."},
       {"Reis.", "Rice.", "Du riz."}},
  };
  l.dialogueTopic = {"Einkaufen auf dem Markt", "Shopping at the market", "Faire les courses au marché",
                     "Comprar en el mercado"};
  l.dialogueTask = {"Kaufst du lieber auf dem Markt oder im Supermarkt ein?",
                    "Do you prefer shopping at the market or in the supermarket?",
                    "Tu préfères faire les courses au marché ou au supermarché ?",
                    "¿Prefieres comprar en el mercado o en el supermercado?"};
  l.storyTopic = {"Dein Lieblingsessen", "Your favourite food", "Ton plat préféré", "Tu comida favorita"};
  l.storyTask = {"Was kochst du gern? Was brauchst du dafür?", "What do you like to cook? What do you need for it?",
                 "Qu'aimes-tu cuisiner ? De quoi as-tu besoin ?", "¿Qué te gusta cocinar? ¿Qué necesitas?"};
  // The quantities in the "G" note use words of this lesson, apples, milk and eggs, so the
  // examples can be followed with the list below. The pair of one "G" and one "T" note is the same
  // as in the other lessons.
  l.notes = {
      {"G",
       {"Einkaufen: Mengen", "Shopping: quantities", "Les courses : les quantités", "La compra: las cantidades"},
       {"Ein Kilo Äpfel, eine Flasche Milch, sechs Eier: die Menge steht vor dem Wort.",
        "A kilo of apples, a bottle of milk, six eggs: the quantity comes first.",
        "Un kilo de pommes, une bouteille de lait, six œufs : la quantité vient d'abord.",
        "Un kilo de manzanas, una botella de leche, seis huevos: la cantidad va primero."}},
      {"T",
       {"Aufgabe: Einkaufsliste", "Task: shopping list", "Devoir : liste de courses", "Tarea: lista de la compra"},
       {"Schreibe eine Einkaufsliste mit fünf Dingen.", "Write a shopping list with five things.",
        "Écris une liste de courses avec cinq choses.", "Escribe una lista de la compra con cinco cosas."}},
  };
  // Nouns are stored with their article, and the article is not always a separate word: French has
  // l'œuf and l'argent. Code that wants the bare noun cannot simply cut at the first space. Number
  // can differ between the columns as well, as in das Obst and les fruits.
  l.words = {
      {"NOU", "D", {"das Brot", "the bread", "le pain", "el pan"}},
      {"NOU", "D", {"die Milch", "the milk", "le lait", "la leche"}},
      {"NOU", "D", {"der Apfel", "the apple", "la pomme", "la manzana"}},
      {"NOU", "D", {"die Banane", "the banana", "la banane", "el plátano"}},
      {"NOU", "D", {"der Käse", "the cheese", "le fromage", "el queso"}},
      {"NOU", "D", {"das Ei", "the egg", "l'œuf", "el huevo"}},
      {"NOU", "D", {"das Geld", "the money", "l'argent", "el dinero"}},
      {"NOU", "D", {"der Euro", "the euro", "l'euro", "el euro"}},
      {"NOU", "S", {"der Markt", "the market", "le marché", "el mercado"}},
      {"NOU", "S", {"die Tasche", "the bag", "le sac", "la bolsa"}},
      {"NOU", "S", {"das Obst", "the fruit", "les fruits", "la fruta"}},
      {"NOU", "S", {"das Gemüse", "the vegetables", "les légumes", "la verdura"}},
      {"NOU", "S", {"die Tomate", "the tomato", "la tomate", "el tomate"}},
      {"NOU", "S", {"die Kartoffel", "the potato", "la pomme de terre", "la patata"}},
      {"NOU", "S", {"die Karotte", "the carrot", "la carotte", "la zanahoria"}},
      {"NOU", "S", {"die Suppe", "the soup", "la soupe", "la sopa"}},
      {"VER", "T", {"kaufen", "to buy", "acheter", "comprar"}},
      {"VER", "D", {"brauchen", "to need", "avoir besoin de", "necesitar"}},
      {"VER", "D", {"kosten", "to cost", "coûter", "costar"}},
      {"ADJ", "S", {"frisch", "fresh", "frais", "fresco"}},
      {"ADJ", "D", {"warm", "warm", "chaud", "caliente"}},
      {"ADJ", "S", {"billig", "cheap", "bon marché", "barato"}},
      {"AAA", "D", {"Guten Morgen", "Good morning", "Bonjour", "Buenos días"}},
      {"AAA", "D", {"Das ist alles", "That's all", "C'est tout", "Eso es todo"}},
      {"AAA", "D", {"Vielen Dank", "Thank you very much", "Merci beaucoup", "Muchas gracias"}},
  };
  return l;
}

// ---------------------------------------------------------------------------------------------
// Lesson 3: the weather

Lesson lessonWeather() {
  // The third lesson keeps the shape of the other two, but fewer of its texts have Spanish; code
  // that tries out empty translations finds most of its cases here.
  Lesson l;
  // The highest lesson number in use. A fourth lesson would need a function like this one, a place
  // in lessons(), its number in DemoLessons and its own rows in choiceQuestions for each learn
  // language.
  l.number = 3;
  l.title = {"Das Wetter", "The weather", "La météo", "El tiempo"};
  l.subtitle = {"Jahreszeiten und Wetter", "Seasons and weather", "Saisons et météo", "Estaciones y tiempo"};
  l.dialogueTitle = {"Regen oder Sonne?", "Rain or sunshine?", "Pluie ou soleil ?", "¿Lluvia o sol?"};
  l.dialogueSubtitle = {"Mia und Leo planen den Tag", "Mia and Leo plan the day", "Mia et Leo organisent la journée",
                        "Mia y Leo planean el día"};
  l.storyTitle = {"Vier Jahreszeiten", "Four seasons", "Quatre saisons"};
  l.storySubtitle = {"Das Wetter im Jahr", "The weather through the year", "La météo au fil de l'année"};
  l.homeworkTitle = {"Mein Wetterbericht", "My weather report", "Mon bulletin météo", "Mi parte del tiempo"};
  l.about = {"Du lernst, über das Wetter und die Jahreszeiten zu sprechen.",
             "You learn to talk about the weather and the seasons.",
             "Tu apprends à parler de la météo et des saisons.",
             "Aprendes a hablar del tiempo y de las estaciones."};
  l.homework = {"Beobachte eine Woche lang das Wetter und schreibe jeden Tag einen Satz.",
                "Watch the weather for a week and write one sentence every day.",
                "Observe la météo pendant une semaine et écris une phrase chaque jour.",
                "Observa el tiempo durante una semana y escribe una frase cada día."};
  // The German text holds typographic quotes and the French one guillemets as plain characters
  // inside the literal. They are not ASCII, so they too depend on being read as UTF-8.
  l.dialogueComment = {"Beim Wetter sagt man „es“: es regnet.", "Weather verbs take 'it': it is raining.",
                       "Les verbes de la météo prennent « il » : il pleut."};
  l.storyComment = {"Ordne jedem Bild eine Jahreszeit zu.", "Match each picture with a season.",
                    "Associe chaque image à une saison."};
  // Mia speaks first in every exchange and Leo answers. One of the dialogue questions asks what
  // Mia needs, so the umbrella has to stay in her half of the exchange.
  l.person1 = "Mia";
  l.person2 = "Leo";
  // Only the first exchange has Spanish; the ten lines after it stop at French and come back empty
  // in language 4. A dialogue can thus be translated in part, and code must test each line instead
  // of judging the whole dialogue by its first one.
  l.dialogue = {
      {{"Wie ist das Wetter heute?", "What is the weather like today?", "Quel temps fait-il aujourd'hui ?",
        "¿Qué tiempo hace hoy?"},
       {"Es ist kalt und es regnet.", "It is cold and it is raining.", "Il fait froid et il pleut.",
        "Hace frío y llueve."}},
      {{"Dann brauche ich meinen Regenschirm.", "Then I need my umbrella.", "Alors j'ai besoin de mon parapluie."},
       {"Und zieh deine Jacke an!", "And put on your jacket!", "Et mets ta veste !"}},
      {{"Scheint morgen die Sonne?", "Will the sun shine tomorrow?", "Est-ce que le soleil brille demain ?"},
       {"Ja, morgen wird es warm. Der Himmel ist blau.", "Yes, tomorrow it will be warm. The sky will be blue.",
        "Oui, demain il fera chaud. Le ciel sera bleu."}},
      {{"Super! Dann gehen wir in den Park.", "Great! Then we will go to the park.", "Super ! Alors on va au parc."},
       {"Gute Idee. Im Winter liegt dort oft Schnee.", "Good idea. In winter there is often snow there.",
        "Bonne idée. En hiver, il y a souvent de la neige là-bas."}},
      {{"Ich mag den Sommer lieber als den Winter.", "I like summer better than winter.",
        "Je préfère l'été à l'hiver."},
       {"Ich mag den Herbst. Der Wind ist frisch.", "I like autumn. The wind is fresh.",
        "J'aime l'automne. Le vent est frais."}},
      {{"Schau, die Wolke ist weg!", "Look, the cloud is gone!", "Regarde, le nuage est parti !"},
       {"Toll, jetzt scheint die Sonne!", "Great, now the sun is shining!", "Génial, maintenant le soleil brille !"}},
  };
  // Three paragraphs cover four seasons: the last one holds both autumn and winter. A picture or
  // question for each season therefore cannot be matched to paragraphs by position.
  l.story = {
      {"Im Frühling blühen die Blumen. Es regnet oft, aber es wird wärmer.",
       "In spring the flowers bloom. It often rains, but it gets warmer.",
       "Au printemps, les fleurs fleurissent. Il pleut souvent, mais il fait plus chaud."},
      {"Im Sommer ist es heiß. Die Sonne scheint und die Kinder spielen im Park.",
       "In summer it is hot. The sun shines and the children play in the park.",
       "En été, il fait chaud. Le soleil brille et les enfants jouent au parc."},
      {"Im Herbst ist es windig. Im Winter ist es kalt und manchmal fällt Schnee.",
       "In autumn it is windy. In winter it is cold and sometimes snow falls.",
       "En automne, il y a du vent. En hiver, il fait froid et parfois il neige."},
  };
  // Right answer first: Leo says it is cold and raining, which the answer sums up as cold and wet.
  // Sunglasses and a bicycle are not mentioned in the dialogue, so only the umbrella fits.
  l.dialogueQuestions = {
      {{"Wie ist das Wetter heute?", "What is the weather like today?", "Quel temps fait-il aujourd'hui ?"},
       {"Kalt und nass.", "Cold and wet.", "Froid et humide."},
       {"Heiß und sonnig.", "Hot and sunny.", "Chaud et ensoleillé."},
       {"Windig und trocken.", "Windy and dry.", "Venteux et sec."}},
      {{"Was braucht Mia?", "What does Mia need?", "De quoi Mia a-t-elle besoin ?"},
       {"Ihren Regenschirm.", "Her umbrella.", "De son parapluie."},
       {"Ihre Sonnenbrille.", "Her sunglasses.", "De ses lunettes de soleil."},
       {"Ihr Fahrrad.", "Her bicycle.", "De son vélo."}},
  };
  // Spring and the park come first because the story says so. The seasons offered as wrong answers
  // are in the story too, so the sentence about the flowers alone decides the question.
  l.storyQuestions = {
      {{"Wann blühen die Blumen?", "When do the flowers bloom?", "Quand les fleurs fleurissent-elles ?"},
       {"Im Frühling.", "In spring.", "Au printemps."},
       {"Im Winter.", "In winter.", "En hiver."},
       {"Im Herbst.", "In autumn.", "En automne."}},
      {{"Wo spielen die Kinder im Sommer?", "Where do the children play in summer?", "Où les enfants jouent-ils en été ?"},
       {"Im Park.", "In the park.", "Au parc."},
       {"In der Schule.", "At school.", "À l'école."},
       {"Im Haus.", "In the house.", "Dans la maison."}},
  };
  l.dialogueTopic = {"Dein Lieblingswetter", "Your favourite weather", "Ton temps préféré", "Tu tiempo favorito"};
  l.dialogueTask = {"Was machst du gern bei Regen, was bei Sonne?",
                    "What do you like to do when it rains, and when it is sunny?",
                    "Que fais-tu quand il pleut, et quand il fait beau ?", "¿Qué haces cuando llueve y cuando hace sol?"};
  l.storyTopic = {"Deine Lieblingsjahreszeit", "Your favourite season", "Ta saison préférée", "Tu estación favorita"};
  l.storyTask = {"Welche Jahreszeit magst du? Beschreibe sie.", "Which season do you like? Describe it.",
                 "Quelle saison aimes-tu ? Décris-la.", "¿Qué estación te gusta? Descríbela."};
  // One "G" and one "T" note again. The "G" note shows that the languages build weather sentences
  // differently, for instance es ist kalt but il fait froid; the French multiple choice rows test
  // exactly this.
  l.notes = {
      {"G",
       {"Das Wetter beschreiben", "Describing the weather", "Décrire la météo", "Describir el tiempo"},
       {"Es regnet. Es ist kalt. Die Sonne scheint.", "It is raining. It is cold. The sun is shining.",
        "Il pleut. Il fait froid. Le soleil brille.", "Llueve. Hace frío. Brilla el sol."}},
      {"T",
       {"Aufgabe: Wetterbericht", "Task: weather report", "Devoir : bulletin météo", "Tarea: el parte del tiempo"},
       {"Wie ist das Wetter heute bei dir? Schreibe zwei Sätze.",
        "What is the weather like where you are today? Write two sentences.",
        "Quel temps fait-il chez toi aujourd'hui ? Écris deux phrases.",
        "¿Qué tiempo hace hoy donde estás? Escribe dos frases."}},
  };
  // The seasons have an article in German, French and Spanish but none in English: der Sommer is
  // just summer. An English noun can therefore come without "the". Translations are not unique
  // across lessons either: heiß here and warm in lesson 2 are both chaud in French, so a French
  // word alone does not identify a row.
  l.words = {
      {"NOU", "D", {"das Wetter", "the weather", "le temps", "el tiempo"}},
      {"NOU", "T", {"der Regen", "the rain", "la pluie", "la lluvia"}},
      {"NOU", "D", {"der Regenschirm", "the umbrella", "le parapluie", "el paraguas"}},
      {"NOU", "D", {"die Jacke", "the jacket", "la veste", "la chaqueta"}},
      {"NOU", "D", {"die Sonne", "the sun", "le soleil", "el sol"}},
      {"NOU", "D", {"der Himmel", "the sky", "le ciel", "el cielo"}},
      {"NOU", "D", {"der Park", "the park", "le parc", "el parque"}},
      {"NOU", "D", {"der Schnee", "the snow", "la neige", "la nieve"}},
      {"NOU", "D", {"der Sommer", "summer", "l'été", "el verano"}},
      {"NOU", "D", {"der Winter", "winter", "l'hiver", "el invierno"}},
      {"NOU", "D", {"der Herbst", "autumn", "l'automne", "el otoño"}},
      {"NOU", "S", {"der Frühling", "spring", "le printemps", "la primavera"}},
      {"NOU", "D", {"der Wind", "the wind", "le vent", "el viento"}},
      {"NOU", "D", {"die Wolke", "the cloud", "le nuage", "la nube"}},
      {"NOU", "S", {"die Blume", "the flower", "la fleur", "la flor"}},
      {"VER", "D", {"regnen", "to rain", "pleuvoir", "llover"}},
      {"VER", "D", {"scheinen", "to shine", "briller", "brillar"}},
      {"VER", "S", {"spielen", "to play", "jouer", "jugar"}},
      {"ADJ", "D", {"kalt", "cold", "froid", "frío"}},
      {"ADJ", "S", {"heiß", "hot", "chaud", "caluroso"}},
      {"ADJ", "D", {"blau", "blue", "bleu", "azul"}},
      {"ADJ", "S", {"windig", "windy", "venteux", "ventoso"}},
      {"AAA", "D", {"Wie ist das Wetter", "What is the weather like", "Quel temps fait-il", "Qué tiempo hace"}},
      {"AAA", "D", {"Gute Idee", "Good idea", "Bonne idée", "Buena idea"}},
  };
  return l;
}

}  // namespace

// Gives the lessons in book order, 1, 2, 3, so the lesson with number n stands at index n - 1.
// Anything relying on that breaks when a lesson is inserted elsewhere. The reference stays valid
// for the whole run and the content cannot be changed through it.
const std::vector<Lesson>& lessons() {
  // The three functions run once, on the first call; later calls only return the finished vector.
  // C++ guards the set-up of a static local, so two threads calling for the first time still get
  // one complete list.
  static const std::vector<Lesson> all{lessonHome(), lessonShopping(), lessonWeather()};
  return all;
}

// ---------------------------------------------------------------------------------------------
// Multiple choice: common errors of each learn language

namespace {
// The instruction lines are shared by the rows of all three learn languages and carry all four
// languages, because the instruction can be shown in the learner's own language while question and
// answers stay in the language being learned.
const Text ArticleLine{"Wähle den richtigen Artikel.", "Choose the right article.", "Choisis le bon article.",
                       "Elige el artículo correcto."};
// Used for the rows that ask for every member of a group, such as rooms, fruit or seasons. Those
// rows have two or three right answers.
const Text AllRightLine{"Wähle alle richtigen Antworten.", "Choose all correct answers.",
                        "Choisis toutes les bonnes réponses.", "Elige todas las respuestas correctas."};
// This line does not promise a single right answer: the English and French weather rows that use
// it have two. Whoever needs the number of right answers must count the set flags of the row.
const Text FormLine{"Welche Form ist richtig?", "Which form is correct?", "Quelle forme est correcte ?",
                    "¿Qué forma es correcta?"};
}  // namespace

// Returns the rows for the language being learned, 1 German, 2 English, 3 French. Any other
// number, Spanish included, gives an empty list and not an error, so a loop over the result simply
// does nothing. Each list has six rows, two for each lesson, in lesson order.
const std::vector<ChoiceQuestion>& choiceQuestions(int language) {
  // A row is lesson number, instruction, title, question, four answers, four flags, explanation,
  // then an English word or nullptr and a list of further words. Flags and answers match by
  // position: {0, 1, 0, 0} over Der, Die, Das, Den makes Die right. Move an answer and its flag
  // has to move with it. The further words never include the row's own word, and there are between
  // none and four of them.
  static const std::vector<ChoiceQuestion> german{
      {1, ArticleLine, "Artikel: Küche", "Welcher Artikel passt? ___ Küche ist groß.", {"Der", "Die", "Das", "Den"},
       {0, 1, 0, 0}, "„Küche“ ist feminin: die Küche.", nullptr},
      {1, AllRightLine, "Zimmer im Haus", "Welche Wörter sind Zimmer?",
       {"das Bad", "die Küche", "der Stuhl", "das Schlafzimmer"}, {1, 1, 0, 1},
       "Ein Stuhl ist ein Möbelstück, kein Zimmer.", "bedroom", {"kitchen"}, 1},
      {2, FormLine, "Plural: Ei", "Wie heißt der Plural von „das Ei“?", {"die Eis", "die Eier", "die Eie", "die Eien"},
       {0, 1, 0, 0}, "das Ei – die Eier.", "egg"},
      {2, AllRightLine, "Obst oder Gemüse", "Welche Wörter sind Obst?",
       {"der Apfel", "die Karotte", "die Banane", "die Kartoffel"}, {1, 0, 1, 0},
       "Äpfel und Bananen sind Obst, Karotten und Kartoffeln sind Gemüse.", "fruit", {"egg", "kitchen"}},
      {3, FormLine, "Verb: regnen", "Welcher Satz ist richtig?", {"Es regnet.", "Es regen.", "Er regnet.", "Es regnen."},
       {1, 0, 0, 0}, "Beim Wetter sagt man „es“: es regnet, es schneit.", "rain", {"summer", "egg", "fruit"}},
      {3, AllRightLine, "Jahreszeiten", "Welche Wörter sind Jahreszeiten?",
       {"der Sommer", "der Wind", "der Herbst", "der Winter"}, {1, 0, 1, 1},
       "Der Wind gehört zum Wetter, er ist keine Jahreszeit.", "summer", {"rain", "egg", "fruit", "kitchen"}},
  };
  // These rows follow the German ones in lesson and theme but are not translations: each tests
  // something typical of English, such as a before a consonant sound. The weather row marks two
  // sentences as right, {1, 1, 0, 0}, where its German counterpart has only one.
  static const std::vector<ChoiceQuestion> english{
      {1, ArticleLine, "a or an", "Choose the right word: I live in ___ house.", {"a", "an", "these", "those"},
       {1, 0, 0, 0}, "Use 'a' before a consonant sound: a house.", nullptr},
      {1, AllRightLine, "Rooms", "Which words are rooms?", {"the bathroom", "the kitchen", "the chair", "the bedroom"},
       {1, 1, 0, 1}, "A chair is furniture, not a room.", "bedroom", {"house"}, 1},
      {2, FormLine, "Plural: tomato", "What is the plural of 'tomato'?", {"tomatos", "tomatoes", "tomatoies", "tomaten"},
       {0, 1, 0, 0}, "tomato – tomatoes, potato – potatoes.", "tomato"},
      {2, AllRightLine, "Fruit", "Which words are fruit?", {"the apple", "the carrot", "the banana", "the potato"},
       {1, 0, 1, 0}, "Apples and bananas are fruit; carrots and potatoes are vegetables.", "fruit", {"tomato", "house"}},
      {3, FormLine, "It is raining", "Which sentences are correct?",
       {"It is raining.", "It rains a lot here.", "It raining.", "Is raining."}, {1, 1, 0, 0},
       "Weather verbs need 'it': it is raining, it rains.", "rain", {"summer", "tomato", "fruit"}},
      {3, AllRightLine, "Seasons", "Which words are seasons?", {"summer", "the wind", "autumn", "winter"}, {1, 0, 1, 1},
       "The wind is weather, not a season.", "summer", {"rain", "tomato", "fruit", "house"}},
  };
  // The explanation is written in the language being learned, so it is a plain string and not a
  // four-column text. The first row has nullptr in place of the English word, as in the other two
  // lists; a reader of that field has to expect null.
  static const std::vector<ChoiceQuestion> french{
      {1, ArticleLine, "le ou la", "Choisis l'article : ___ cuisine est grande.", {"Le", "La", "Les", "L'"},
       {0, 1, 0, 0}, "« cuisine » est féminin : la cuisine.", nullptr},
      {1, AllRightLine, "Les pièces", "Quels mots sont des pièces ?",
       {"la salle de bains", "la cuisine", "la chaise", "la chambre"}, {1, 1, 0, 1},
       "Une chaise est un meuble, pas une pièce.", "bedroom", {"kitchen"}, 1},
      {2, ArticleLine, "Le partitif", "Complète : Je voudrais ___ fromage.", {"du", "de la", "des", "de l'"},
       {1, 0, 0, 0}, "« fromage » est masculin : du fromage.", "cheese"},
      {2, AllRightLine, "Les fruits", "Quels mots sont des fruits ?",
       {"la pomme", "la carotte", "la banane", "la pomme de terre"}, {1, 0, 1, 0},
       "La pomme et la banane sont des fruits ; la carotte et la pomme de terre sont des légumes.", "fruit", {"cheese", "kitchen"}},
      {3, FormLine, "La météo", "Quelles phrases sont correctes ?",
       {"Il pleut.", "Il fait froid.", "Il est froid.", "Elle pleut."}, {1, 1, 0, 0},
       "Pour la météo, on dit « il fait » et « il pleut ».", "rain", {"spring", "cheese", "fruit"}},
      {3, AllRightLine, "Les saisons", "Quels mots sont des saisons ?",
       {"le printemps", "le vent", "l'automne", "l'hiver"}, {1, 0, 1, 1}, "Le vent, c'est la météo, pas une saison.",
       "spring", {"rain", "cheese", "fruit", "kitchen"}},
  };
  // Gives the fallback something lasting to refer to. The function returns a reference, so an
  // empty vector made inside the return statement would already be gone when the caller looks at
  // it.
  static const std::vector<ChoiceQuestion> none;
  switch (language) {
    case 1: return german;
    case 2: return english;
    case 3: return french;
  }
  return none;
}

// ---------------------------------------------------------------------------------------------
// Sound practice

const std::vector<PracticeSound>& practiceSounds(int language) {
  // A row holds the sound, a short hint, a line of sample words, a sentence, advice on how to form
  // the sound, a tip and two more sentences. Hint and tip are in the learned language; the advice
  // is in the learner's language and so differs by column: French speakers are told that ü is
  // their own u. In the sentences it is the German column that must contain the sound.
  static const std::vector<PracticeSound> german{
      {"ch", "wie in ich", "ch: ich, Milch, Küche",
       {"Ich koche in der Küche.", "I cook in the kitchen.", "Je cuisine dans la cuisine.", "Cocino en la cocina."},
       {"Das ch nach i und e spricht man weich.", "After i and e the German ch is soft, like a whisper.",
        "Après i et e, le ch allemand est doux, comme un souffle.", "Después de i y e, la ch alemana es suave."},
       "Hör gut zu und sprich langsam nach.",
       {{"Ich brauche Milch.", "I need milk.", "J'ai besoin de lait.", "Necesito leche."},
        {"Das Buch liegt auf dem Tisch.", "The book is on the table.", "Le livre est sur la table.",
         "El libro está sobre la mesa."}}},
      {"ü", "wie in Tür", "ü: Tür, grün, Frühling",
       {"Die Tür ist grün.", "The door is green.", "La porte est verte.", "La puerta es verde."},
       {"Sprich ein i und runde dabei die Lippen.", "Say i and round your lips.", "C'est le u français.",
        "Di i y redondea los labios."},
       "Die Lippen bleiben rund.",
       {{"Im Frühling blühen die Blumen.", "In spring the flowers bloom.", "Au printemps, les fleurs fleurissent.",
         "En primavera florecen las flores."},
        {"Der Stuhl steht in der Küche.", "The chair is in the kitchen.", "La chaise est dans la cuisine.",
         "La silla está en la cocina."}}},
  };
  // Here the English column is the one practised, so "The weather is fine this Thursday" has to
  // keep its th. The other columns only give the meaning and may be reworded freely. This is also
  // why the German text need not contain the sound at all.
  static const std::vector<PracticeSound> english{
      {"th", "as in the", "th: the, three, thank you",
       {"Das Wetter ist schön an diesem Donnerstag.", "The weather is fine this Thursday.", "Il fait beau ce jeudi.",
        "Hace buen tiempo este jueves."},
       {"Die Zunge liegt zwischen den Zähnen.", "Put your tongue between your teeth.", "Mets la langue entre les dents.",
        "Pon la lengua entre los dientes."},
       "Listen first, then say it slowly.",
       {{"Danke für den Tee.", "Thank you for the tea.", "Merci pour le thé.", "Gracias por el té."},
        {"Es gibt drei Bananen.", "There are three bananas.", "Il y a trois bananes.", "Hay tres plátanos."}}},
      {"w", "as in window", "w: window, winter, warm",
       {"Der Wind weht im Winter.", "The wind blows in winter.", "Le vent souffle en hiver.",
        "El viento sopla en invierno."},
       {"Runde die Lippen wie bei u.", "Round your lips as for oo.", "Arrondis les lèvres comme pour ou.",
        "Redondea los labios como para u."},
       "The lips are round, the teeth do not touch them.",
       {{"Wir gehen bei warmem Wetter spazieren.", "We walk in the warm weather.",
         "Nous nous promenons quand il fait chaud.", "Paseamos cuando hace calor."},
        {"Das Fenster ist weiß.", "The window is white.", "La fenêtre est blanche.", "La ventana es blanca."}}},
  };
  // The French column carries the sound, u in "Tu bois du jus" and on in "Mon oncle a une maison".
  // When replacing a sentence, check it against the sound at the start of the row.
  static const std::vector<PracticeSound> french{
      {"u", "comme dans tu", "u : tu, jus, rue",
       {"Du trinkst Saft.", "You drink juice.", "Tu bois du jus.", "Bebes zumo."},
       {"Wie das deutsche ü.", "Say ee with rounded lips.", "Dis i en arrondissant les lèvres.",
        "Di i con los labios redondeados."},
       "Écoute bien et répète lentement.",
       {{"Du hast einen Rock.", "You have a skirt.", "Tu as une jupe.", "Tienes una falda."},
        {"Der Saft steht auf dem Tisch.", "The juice is on the table.", "Le jus est sur la table.",
         "El zumo está en la mesa."}}},
      {"on", "comme dans maison", "on : maison, salon, bon",
       {"Mein Onkel hat ein Haus.", "My uncle has a house.", "Mon oncle a une maison.", "Mi tío tiene una casa."},
       {"Ein Nasenlaut: die Luft geht durch die Nase.", "A nasal sound: let the air go through your nose.",
        "Un son nasal : l'air passe par le nez.", "Un sonido nasal: el aire pasa por la nariz."},
       "La bouche reste ronde.",
       {{"Wir gehen ins Wohnzimmer.", "We go to the living room.", "Nous allons au salon.", "Vamos a la sala de estar."},
        {"Die Melone ist gut.", "The melon is good.", "Le melon est bon.", "El melón está bueno."}}},
  };
  // Spanish has no sound practice of its own, though the sentences are translated into it;
  // language 4 and unknown numbers end up with this empty list.
  static const std::vector<PracticeSound> none;
  switch (language) {
    case 1: return german;
    case 2: return english;
    case 3: return french;
  }
  return none;
}

// ---------------------------------------------------------------------------------------------
// Structure drills

const DrillFrame& drillFrame(int language) {
  // A frame has eight names, eight time words, four verbs, a four-digit string and two templates.
  // Taking one from each list gives 8 x 8 x 4 = 256 different combinations. The verbs are in the
  // third person singular to fit any of the names. The digit string uses 0 to 3 once each; German
  // has its last two digits the other way round from the other three languages.
  static const DrillFrame german{{"Anna", "Tom", "Lisa", "Ben", "Mia", "Leo", "Emma", "Paul"},
                                 {"heute", "morgen", "wieder", "jetzt", "jeden Tag", "abends", "später", "sonntags"},
                                 {"sieht", "sucht", "zeigt", "malt"},
                                 "1032",
                                 "Bilde einen Satz mit „%1“.",
                                 "Satzbau Lektion %1"};
  // The lists have the same lengths as in the German frame, eight, eight and four, so an index
  // that is valid for one language is valid for all. Keep the lengths equal when adding an entry.
  static const DrillFrame english{{"Anna", "Tom", "Lisa", "Ben", "Mia", "Leo", "Emma", "Paul"},
                                  {"today", "tomorrow", "again", "now", "every day", "at night", "later", "on Sunday"},
                                  {"sees", "finds", "shows", "draws"},
                                  "1023",
                                  "Make a sentence with '%1'.",
                                  "Sentences lesson %1"};
  // Both templates contain %1, the marker that QString::arg replaces. A translation that drops it
  // would lose the word or the lesson number without any compile error.
  static const DrillFrame french{{"Anna", "Tom", "Lisa", "Ben", "Mia", "Leo", "Emma", "Paul"},
                                 {"aujourd'hui", "demain", "encore", "maintenant", "chaque jour", "ce soir", "plus tard",
                                  "dimanche"},
                                 {"voit", "cherche", "montre", "dessine"},
                                 "1023",
                                 "Fais une phrase avec « %1 ».",
                                 "Phrases leçon %1"};
  // Spanish has a frame here although it has no multiple choice rows and no sound practice, so
  // this is the one table by learn language in which language 4 has its own content.
  static const DrillFrame spanish{{"Anna", "Tom", "Lisa", "Ben", "Mia", "Leo", "Emma", "Paul"},
                                  {"hoy", "mañana", "otra vez", "ahora", "cada día", "esta noche", "más tarde",
                                   "el domingo"},
                                  {"ve", "busca", "muestra", "dibuja"},
                                  "1023",
                                  "Haz una frase con «%1».",
                                  "Frases lección %1"};
  switch (language) {
    case 1: return german;
    case 2: return english;
    case 3: return french;
  }
  // The Spanish frame also serves as the fallback: language 4 gets it, and so does 0 or any other
  // number. Unlike the list functions there is no empty result that would reveal a wrong language
  // number, so the caller has to pass a proper one.
  return spanish;
}

// ---------------------------------------------------------------------------------------------
// The dictionary

const std::vector<Text>& dictionaryTopics() {
  // The position in this list, counted from 0, is the number the dictionary words carry: 1 is the
  // days of the week, 8 the actions, 14 the animals. Inserting or reordering topics would put
  // words under a wrong heading without any error. Indexes 15, 16 and 17 match the themes of
  // lessons 1, 2 and 3. The Spanish names are not unique, since tiempo stands for both time and
  // weather, so look a topic up by index.
  static const std::vector<Text> topics{
      {"Zahl", "number", "nombre", "número"},           {"Wochentag", "day of the week", "jour", "día"},
      {"Monat", "month", "mois", "mes"},                {"Farbe", "colour", "couleur", "color"},
      {"Familie", "family", "famille", "familia"},      {"Körper", "body", "corps", "cuerpo"},
      {"Essen", "food", "nourriture", "comida"},        {"Ort", "place", "lieu", "lugar"},
      {"Tätigkeit", "action", "action", "acción"},      {"Eigenschaft", "quality", "qualité", "cualidad"},
      {"Zeit", "time", "temps", "tiempo"},              {"Person", "person", "personne", "persona"},
      {"Lage", "position", "position", "posición"},     {"Kleidung", "clothes", "vêtements", "ropa"},
      {"Tier", "animal", "animal", "animal"},           {"Zu Hause", "home", "maison", "casa"},
      {"Einkaufen", "shopping", "courses", "compras"},  {"Wetter", "weather", "météo", "tiempo"},
      {"Redewendung", "phrase", "expression", "frase"}, {"Übungseintrag", "practice entry", "entrée d'essai", "entrada de prueba"},
  };
  return topics;
}

// The general words beside the lesson lists, 150 rows grouped by topic. Unlike the lesson words,
// the nouns have no article. No German word of the three lessons is repeated: blau is in lesson 3
// and therefore missing among the colours. Keep to that when adding words, or the same word comes
// up from two tables.
const std::vector<DictionaryWord>& dictionaryWords() {
  // A row is the word type code, the topic index counted from 0, and the word in four languages. A
  // single column does not identify a row: sie appears twice, for she and for they, mañana stands
  // for both morning and tomorrow, and Morgen and morgen differ only in the capital letter, so
  // comparing without case would merge them.
  static const std::vector<DictionaryWord> words{
      // days
      {"NOU", 1, {"Montag", "Monday", "lundi", "lunes"}},
      {"NOU", 1, {"Dienstag", "Tuesday", "mardi", "martes"}},
      {"NOU", 1, {"Mittwoch", "Wednesday", "mercredi", "miércoles"}},
      {"NOU", 1, {"Donnerstag", "Thursday", "jeudi", "jueves"}},
      {"NOU", 1, {"Freitag", "Friday", "vendredi", "viernes"}},
      {"NOU", 1, {"Samstag", "Saturday", "samedi", "sábado"}},
      {"NOU", 1, {"Sonntag", "Sunday", "dimanche", "domingo"}},
      // months
      {"NOU", 2, {"Januar", "January", "janvier", "enero"}},
      {"NOU", 2, {"Februar", "February", "février", "febrero"}},
      {"NOU", 2, {"März", "March", "mars", "marzo"}},
      {"NOU", 2, {"April", "April", "avril", "abril"}},
      {"NOU", 2, {"Mai", "May", "mai", "mayo"}},
      {"NOU", 2, {"Juni", "June", "juin", "junio"}},
      {"NOU", 2, {"Juli", "July", "juillet", "julio"}},
      {"NOU", 2, {"August", "August", "août", "agosto"}},
      {"NOU", 2, {"September", "September", "septembre", "septiembre"}},
      {"NOU", 2, {"Oktober", "October", "octobre", "octubre"}},
      {"NOU", 2, {"November", "November", "novembre", "noviembre"}},
      {"NOU", 2, {"Dezember", "December", "décembre", "diciembre"}},
      // colours
      {"ADJ", 3, {"rot", "red", "rouge", "rojo"}},
      {"ADJ", 3, {"grün", "green", "vert", "verde"}},
      {"ADJ", 3, {"gelb", "yellow", "jaune", "amarillo"}},
      {"ADJ", 3, {"schwarz", "black", "noir", "negro"}},
      {"ADJ", 3, {"weiß", "white", "blanc", "blanco"}},
      {"ADJ", 3, {"grau", "grey", "gris", "gris"}},
      {"ADJ", 3, {"braun", "brown", "marron", "marrón"}},
      {"ADJ", 3, {"orange", "orange", "orange", "naranja"}},
      {"ADJ", 3, {"rosa", "pink", "rose", "rosa"}},
      {"ADJ", 3, {"lila", "purple", "violet", "morado"}},
      // family
      {"NOU", 4, {"Mutter", "mother", "mère", "madre"}},
      {"NOU", 4, {"Vater", "father", "père", "padre"}},
      {"NOU", 4, {"Bruder", "brother", "frère", "hermano"}},
      {"NOU", 4, {"Schwester", "sister", "sœur", "hermana"}},
      {"NOU", 4, {"Sohn", "son", "fils", "hijo"}},
      {"NOU", 4, {"Tochter", "daughter", "fille", "hija"}},
      {"NOU", 4, {"Großmutter", "grandmother", "grand-mère", "abuela"}},
      {"NOU", 4, {"Großvater", "grandfather", "grand-père", "abuelo"}},
      {"NOU", 4, {"Kind", "child", "enfant", "niño"}},
      {"NOU", 4, {"Freund", "friend", "ami", "amigo"}},
      // body
      {"NOU", 5, {"Kopf", "head", "tête", "cabeza"}},
      {"NOU", 5, {"Hand", "hand", "main", "mano"}},
      {"NOU", 5, {"Fuß", "foot", "pied", "pie"}},
      {"NOU", 5, {"Auge", "eye", "œil", "ojo"}},
      {"NOU", 5, {"Ohr", "ear", "oreille", "oreja"}},
      {"NOU", 5, {"Nase", "nose", "nez", "nariz"}},
      {"NOU", 5, {"Mund", "mouth", "bouche", "boca"}},
      {"NOU", 5, {"Arm", "arm", "bras", "brazo"}},
      {"NOU", 5, {"Bein", "leg", "jambe", "pierna"}},
      {"NOU", 5, {"Haar", "hair", "cheveux", "pelo"}},
      // food
      {"NOU", 6, {"Wasser", "water", "eau", "agua"}},
      {"NOU", 6, {"Kaffee", "coffee", "café", "café"}},
      {"NOU", 6, {"Saft", "juice", "jus", "zumo"}},
      {"NOU", 6, {"Reis", "rice", "riz", "arroz"}},
      {"NOU", 6, {"Fleisch", "meat", "viande", "carne"}},
      {"NOU", 6, {"Fisch", "fish", "poisson", "pescado"}},
      {"NOU", 6, {"Zucker", "sugar", "sucre", "azúcar"}},
      {"NOU", 6, {"Salz", "salt", "sel", "sal"}},
      {"NOU", 6, {"Butter", "butter", "beurre", "mantequilla"}},
      {"NOU", 6, {"Kuchen", "cake", "gâteau", "pastel"}},
      {"NOU", 6, {"Zitrone", "lemon", "citron", "limón"}},
      {"NOU", 6, {"Birne", "pear", "poire", "pera"}},
      {"NOU", 6, {"Salat", "salad", "salade", "ensalada"}},
      {"NOU", 6, {"Nudeln", "pasta", "pâtes", "pasta"}},
      {"NOU", 6, {"Huhn", "chicken", "poulet", "pollo"}},
      // places
      {"NOU", 7, {"Schule", "school", "école", "escuela"}},
      {"NOU", 7, {"Stadt", "town", "ville", "ciudad"}},
      {"NOU", 7, {"Straße", "street", "rue", "calle"}},
      {"NOU", 7, {"Bahnhof", "station", "gare", "estación"}},
      {"NOU", 7, {"Bank", "bank", "banque", "banco"}},
      {"NOU", 7, {"Laden", "shop", "magasin", "tienda"}},
      {"NOU", 7, {"Supermarkt", "supermarket", "supermarché", "supermercado"}},
      {"NOU", 7, {"Kino", "cinema", "cinéma", "cine"}},
      {"NOU", 7, {"Krankenhaus", "hospital", "hôpital", "hospital"}},
      {"NOU", 7, {"Büro", "office", "bureau", "oficina"}},
      // verbs
      {"VER", 8, {"gehen", "go", "aller", "ir"}},
      {"VER", 8, {"kommen", "come", "venir", "venir"}},
      {"VER", 8, {"sehen", "see", "voir", "ver"}},
      {"VER", 8, {"hören", "hear", "entendre", "oír"}},
      {"VER", 8, {"sprechen", "speak", "parler", "hablar"}},
      {"VER", 8, {"essen", "eat", "manger", "comer"}},
      {"VER", 8, {"trinken", "drink", "boire", "beber"}},
      {"VER", 8, {"schreiben", "write", "écrire", "escribir"}},
      {"VER", 8, {"lernen", "learn", "apprendre", "aprender"}},
      {"VER", 8, {"arbeiten", "work", "travailler", "trabajar"}},
      {"VER", 8, {"machen", "make", "faire", "hacer"}},
      {"VER", 8, {"geben", "give", "donner", "dar"}},
      {"VER", 8, {"nehmen", "take", "prendre", "tomar"}},
      {"VER", 8, {"finden", "find", "trouver", "encontrar"}},
      {"VER", 8, {"suchen", "look for", "chercher", "buscar"}},
      {"VER", 8, {"zeigen", "show", "montrer", "mostrar"}},
      {"VER", 8, {"malen", "draw", "dessiner", "dibujar"}},
      {"VER", 8, {"öffnen", "open", "ouvrir", "abrir"}},
      {"VER", 8, {"schließen", "close", "fermer", "cerrar"}},
      {"VER", 8, {"bezahlen", "pay", "payer", "pagar"}},
      {"VER", 8, {"verkaufen", "sell", "vendre", "vender"}},
      {"VER", 8, {"fahren", "drive", "conduire", "conducir"}},
      {"VER", 8, {"laufen", "run", "courir", "correr"}},
      {"VER", 8, {"singen", "sing", "chanter", "cantar"}},
      {"VER", 8, {"tanzen", "dance", "danser", "bailar"}},
      // qualities
      {"ADJ", 9, {"alt", "old", "vieux", "viejo"}},
      {"ADJ", 9, {"neu", "new", "nouveau", "nuevo"}},
      {"ADJ", 9, {"jung", "young", "jeune", "joven"}},
      {"ADJ", 9, {"gut", "good", "bon", "bueno"}},
      {"ADJ", 9, {"schlecht", "bad", "mauvais", "malo"}},
      {"ADJ", 9, {"teuer", "expensive", "cher", "caro"}},
      {"ADJ", 9, {"leicht", "easy", "facile", "fácil"}},
      {"ADJ", 9, {"schwer", "difficult", "difficile", "difícil"}},
      {"ADJ", 9, {"schnell", "fast", "rapide", "rápido"}},
      {"ADJ", 9, {"langsam", "slow", "lent", "lento"}},
      {"ADJ", 9, {"glücklich", "happy", "heureux", "feliz"}},
      {"ADJ", 9, {"müde", "tired", "fatigué", "cansado"}},
      {"ADJ", 9, {"lang", "long", "long", "largo"}},
      {"ADJ", 9, {"kurz", "short", "court", "corto"}},
      // time
      {"NOU", 10, {"Tag", "day", "jour", "día"}},
      {"NOU", 10, {"Woche", "week", "semaine", "semana"}},
      {"NOU", 10, {"Monat", "month", "mois", "mes"}},
      {"NOU", 10, {"Jahr", "year", "an", "año"}},
      {"NOU", 10, {"Stunde", "hour", "heure", "hora"}},
      {"NOU", 10, {"Minute", "minute", "minute", "minuto"}},
      {"NOU", 10, {"Morgen", "morning", "matin", "mañana"}},
      {"NOU", 10, {"Abend", "evening", "soir", "tarde"}},
      {"ADV", 10, {"heute", "today", "aujourd'hui", "hoy"}},
      {"ADV", 10, {"morgen", "tomorrow", "demain", "mañana"}},
      {"ADV", 10, {"gestern", "yesterday", "hier", "ayer"}},
      // persons
      {"PRO", 11, {"ich", "I", "je", "yo"}},
      {"PRO", 11, {"du", "you", "tu", "tú"}},
      {"PRO", 11, {"er", "he", "il", "él"}},
      {"PRO", 11, {"sie", "she", "elle", "ella"}},
      {"PRO", 11, {"wir", "we", "nous", "nosotros"}},
      {"PRO", 11, {"sie", "they", "ils", "ellos"}},
      // positions
      {"PRP", 12, {"in", "in", "dans", "en"}},
      {"PRP", 12, {"auf", "on", "sur", "sobre"}},
      {"PRP", 12, {"unter", "under", "sous", "debajo de"}},
      {"PRP", 12, {"neben", "next to", "à côté de", "al lado de"}},
      {"PRP", 12, {"mit", "with", "avec", "con"}},
      {"PRP", 12, {"ohne", "without", "sans", "sin"}},
      // clothes
      {"NOU", 13, {"Hemd", "shirt", "chemise", "camisa"}},
      {"NOU", 13, {"Hose", "trousers", "pantalon", "pantalones"}},
      {"NOU", 13, {"Kleid", "dress", "robe", "vestido"}},
      {"NOU", 13, {"Schuh", "shoe", "chaussure", "zapato"}},
      {"NOU", 13, {"Mütze", "cap", "bonnet", "gorro"}},
      {"NOU", 13, {"Mantel", "coat", "manteau", "abrigo"}},
      // animals
      {"NOU", 14, {"Hund", "dog", "chien", "perro"}},
      {"NOU", 14, {"Katze", "cat", "chat", "gato"}},
      {"NOU", 14, {"Pferd", "horse", "cheval", "caballo"}},
      {"NOU", 14, {"Vogel", "bird", "oiseau", "pájaro"}},
      {"NOU", 14, {"Kuh", "cow", "vache", "vaca"}},
      {"NOU", 14, {"Maus", "mouse", "souris", "ratón"}},
      {"NOU", 14, {"Schaf", "sheep", "mouton", "oveja"}},
      {"NOU", 14, {"Schwein", "pig", "cochon", "cerdo"}},
  };
  return words;
}

namespace {
// Builds the German word for 0 to 100. The range is not tested here; numberWord does that first,
// and without it a negative number or one above 100 would read outside the tables.
QString germanNumber(int n) {
  static const char* const small[] = {"null", "eins", "zwei", "drei", "vier", "fünf", "sechs", "sieben", "acht", "neun",
                                      "zehn", "elf", "zwölf", "dreizehn", "vierzehn", "fünfzehn", "sechzehn",
                                      "siebzehn", "achtzehn", "neunzehn"};
  // The first two places are empty only so that n / 10 can be used as the index directly. They are
  // never read, because numbers below 20 are answered before.
  static const char* const tens[] = {"", "", "zwanzig", "dreißig", "vierzig", "fünfzig", "sechzig", "siebzig",
                                     "achtzig", "neunzig"};
  if (n < 20) return QString::fromUtf8(small[n]);
  // Must come before the split into tens and units: 100 / 10 is 10, one past the last entry of the
  // tens table.
  if (n == 100) return QStringLiteral("hundert");
  const int unit = n % 10;
  if (unit == 0) return QString::fromUtf8(tens[n / 10]);
  // German puts the unit first: 47 becomes sieben + und + vierzig. A unit of one loses its s in a
  // compound, so 21 is einundzwanzig, while the number 1 alone keeps eins from the table.
  return (unit == 1 ? QStringLiteral("ein") : QString::fromUtf8(small[unit])) + QStringLiteral("und") +
         QString::fromUtf8(tens[n / 10]);
}

// Builds the English word for 0 to 100, relying on numberWord for the range. Its words are plain
// ASCII, so fromLatin1 is enough here, unlike in the other three languages.
QString englishNumber(int n) {
  static const char* const small[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine",
                                      "ten", "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen",
                                      "seventeen", "eighteen", "nineteen"};
  static const char* const tens[] = {"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};
  if (n < 20) return QString::fromLatin1(small[n]);
  // Handled before the tens table is used, which ends at ninety, index 9.
  if (n == 100) return QStringLiteral("one hundred");
  const int unit = n % 10;
  // The hyphen and the unit are added only when there is a unit: 42 gives forty-two, 40 gives
  // forty. Without that test 40 would become forty-zero.
  return QString::fromLatin1(tens[n / 10]) + (unit ? QLatin1Char('-') + QString::fromLatin1(small[unit]) : QString());
}

// Builds the French word for 0 to 100. Up to 69 it works with tens and units; from 70 on French
// counts on from sixty and from eighty, so the function calls itself for the rest. That rest is
// always between 1 and 19 and found directly in the table, so it never goes more than one call
// deep.
QString frenchNumber(int n) {
  static const char* const small[] = {"zéro", "un", "deux", "trois", "quatre", "cinq", "six", "sept", "huit", "neuf",
                                      "dix", "onze", "douze", "treize", "quatorze", "quinze", "seize", "dix-sept",
                                      "dix-huit", "dix-neuf"};
  // Ends at soixante, index 6, because there are no separate words for 70, 80 and 90 here. Only
  // the branch for numbers below 70 may index it.
  static const char* const tens[] = {"", "", "vingt", "trente", "quarante", "cinquante", "soixante"};
  if (n < 20) return QString::fromUtf8(small[n]);
  if (n == 100) return QStringLiteral("cent");
  if (n < 70) {
    const int unit = n % 10;
    const QString ten = QString::fromUtf8(tens[n / 10]);
    if (unit == 0) return ten;
    // A unit of one is joined with "et" and without hyphens, 21 being vingt et un, while the other
    // units take a hyphen: 22 is vingt-deux.
    if (unit == 1) return ten + QStringLiteral(" et un");
    return ten + QLatin1Char('-') + QString::fromUtf8(small[unit]);
  }
  // The seventies are sixty plus 10 to 19: 77 asks for 17 and gives soixante-dix-sept. Only 71 is
  // written with "et", so it is caught first; otherwise it would come out as soixante-onze.
  if (n < 80) return n == 71 ? QStringLiteral("soixante et onze") : QStringLiteral("soixante-") + frenchNumber(n - 60);
  // The round eighty ends in s, which disappears as soon as a number follows. It also has to be
  // caught here because the line below would add the word for zero.
  if (n == 80) return QStringLiteral("quatre-vingts");
  // Covers 81 to 99 in one go: 81 gives quatre-vingt-un, and 95 asks for 15 and gives
  // quatre-vingt-quinze. There is no "et" in this range, not even for 81 or 91.
  return QStringLiteral("quatre-vingt-") + frenchNumber(n - 80);
}

// Builds the Spanish word for 0 to 100, again relying on numberWord for the range. The numbers up
// to 29 are single words, some with an accent such as veintidós, so they are listed in full
// instead of being put together.
QString spanishNumber(int n) {
  static const char* const small[] = {"cero", "uno", "dos", "tres", "cuatro", "cinco", "seis", "siete", "ocho",
                                      "nueve", "diez", "once", "doce", "trece", "catorce", "quince", "dieciséis",
                                      "diecisiete", "dieciocho", "diecinueve", "veinte", "veintiuno", "veintidós",
                                      "veintitrés", "veinticuatro", "veinticinco", "veintiséis", "veintisiete",
                                      "veintiocho", "veintinueve"};
  // Three empty places this time, since the list above already covers everything below 30. The
  // first one read is index 3, treinta.
  static const char* const tens[] = {"", "", "", "treinta", "cuarenta", "cincuenta", "sesenta", "setenta", "ochenta",
                                     "noventa"};
  if (n < 30) return QString::fromUtf8(small[n]);
  if (n == 100) return QStringLiteral("cien");
  const int unit = n % 10;
  // From 30 on the parts are separate words joined by "y": 31 is treinta y uno, and 30 stays
  // treinta because its unit is zero.
  return QString::fromUtf8(tens[n / 10]) + (unit ? QStringLiteral(" y ") + QString::fromUtf8(small[unit]) : QString());
}
}  // namespace

// The only way to the four number functions from outside, and the place where their range is
// enforced. Languages are numbered as in Text::in, so the same number can be used for a text and
// for a number word.
QString numberWord(int n, int language) {
  // Both ends, 0 and 100, are allowed. Anything else returns an empty string before a table is
  // touched, so a caller counting past 100 gets empty words and has to stop by itself.
  if (n < 0 || n > 100) return {};
  switch (language) {
    case 1: return germanNumber(n);
    case 2: return englishNumber(n);
    case 3: return frenchNumber(n);
    case 4: return spanishNumber(n);
  }
  // Reached when the number is fine but the language is not one of the four; the result is the
  // same empty string as for a number out of range.
  return {};
}

// ---------------------------------------------------------------------------------------------
// Word types

namespace {
// One row for each word type. The two lookups and the list of codes below all read these rows, so
// a new type added to the table appears in all three at once.
struct WordTypeRow {
  // The key of the row. Lookups compare it exactly, upper case included, and take the first row
  // that matches, so each code may occur only once.
  const char* code;
  // Read with fromLatin1, so keep it in ASCII; characters stored as UTF-8 would come out garbled.
  const char* detail;
  Text name;
};
// The order counts, because wordTypeCodes returns the codes in exactly this sequence. Every code
// used in the lesson lists and the general word list must have a row here; ART, XPR and ZZZ are
// defined although none of those lists uses them.
const WordTypeRow wordTypeRows[] = {
    {"NOU", "Noun", {"Nomen", "Noun", "Nom", "Sustantivo"}},
    {"VER", "Verb", {"Verb", "Verb", "Verbe", "Verbo"}},
    {"ADJ", "Adjektive", {"Adjektiv", "Adjective", "Adjectif", "Adjetivo"}},
    {"PRP", "Preposition", {"Präposition", "Preposition", "Préposition", "Preposición"}},
    {"PRO", "Pronoun", {"Pronomen", "Pronoun", "Pronom", "Pronombre"}},
    {"ADV", "Adverb", {"Adverb", "Adverb", "Adverbe", "Adverbio"}},
    {"ART", "Article", {"Artikel", "Article", "Article", "Artículo"}},
    {"AAA", "Phrase", {"Redewendung", "Phrase", "Expression", "Frase"}},
    {"XPR", "Idiom", {"Redensart", "Idiom", "Locution", "Modismo"}},
    {"ZZZ", "Undefined", {"Unbestimmt", "Undefined", "Indéfini", "Indefinido"}},
};
}  // namespace

// Finds the row by a simple walk through the table, which is short enough to need no index, and
// returns the name in the wanted language. For a known code with a language outside 1 to 4 the
// result is empty, since Text::in decides that case.
QString wordTypeName(const QString& code, int language) {
  for (const WordTypeRow& row : wordTypeRows)
    if (code == QLatin1String(row.code)) return row.name.in(language);
  // An unknown code is returned unchanged, so a display shows the raw code and not a blank. The
  // caller therefore cannot recognise an unknown type by an empty name.
  return code;
}

// Gives the codes in table order. The pointers refer to the string literals of the table, so they
// stay valid for the whole run and must not be freed.
const std::vector<const char*>& wordTypeCodes() {
  // The function object is called on the spot, and only on the first call, so the list is taken
  // from the table once and cannot drift away from it as a second handwritten list could.
  static const std::vector<const char*> codes = [] {
    std::vector<const char*> c;
    for (const WordTypeRow& row : wordTypeRows) c.push_back(row.code);
    return c;
  }();
  return codes;
}

// Returns the detail text of a code, which has one form for all languages. It answers differently
// from wordTypeName when the code is unknown.
QString wordTypeDetail(const QString& code) {
  for (const WordTypeRow& row : wordTypeRows)
    if (code == QLatin1String(row.code)) return QString::fromLatin1(row.detail);
  // Empty, not the code itself: here a caller can tell from the result that the code has no row.
  return {};
}

// ---------------------------------------------------------------------------------------------
// Games

const std::vector<GameComment>& gameComments() {
  // Four numbers follow each comment and act as marks. In every row exactly one of the first,
  // second and fourth is set: the first for praise, the second after a mistake, the fourth for
  // neutral lines such as Nächstes Wort. The third comes on top of the first or second in three
  // rows, Super!, Weiter so! and Oh nein!, and never stands alone.
  static const std::vector<GameComment> comments{
      {{"Sehr gut!", "Very good!", "Très bien !", "¡Muy bien!"}, 1, 0, 0, 0},
      {{"Super!", "Great!", "Super !", "¡Genial!"}, 1, 0, 1, 0},
      {{"Richtig!", "Correct!", "Correct !", "¡Correcto!"}, 1, 0, 0, 0},
      {{"Weiter so!", "Keep it up!", "Continue comme ça !", "¡Sigue así!"}, 1, 0, 1, 0},
      {{"Leider falsch.", "Sorry, that is wrong.", "Dommage, c'est faux.", "Lo siento, es incorrecto."}, 0, 1, 0, 0},
      {{"Versuch es noch einmal!", "Try again!", "Essaie encore !", "¡Inténtalo otra vez!"}, 0, 1, 0, 0},
      {{"Oh nein!", "Oh no!", "Oh non !", "¡Oh, no!"}, 0, 1, 1, 0},
      {{"Nächstes Wort", "Next word", "Mot suivant", "Siguiente palabra"}, 0, 0, 0, 1},
      {{"Konzentration!", "Concentrate!", "Concentre-toi !", "¡Concéntrate!"}, 0, 0, 0, 1},
  };
  return comments;
}

// The accented letters and signs with the key that types each of them. Both the label and the
// number describe the same key and have to be changed together; each combination may be used only
// once, or two letters would claim the same key.
const std::vector<SpecialLetter>& specialLetters() {
  // The number is the key's code plus 256 for Shift, 512 for Ctrl and 1024 for Alt. Alt+A is 1024
  // + 65 = 1089, Shift+Alt+A is 1024 + 256 + 65 = 1345, and Ctrl+Alt+E is 1024 + 512 + 69 = 1605.
  // Function keys count from F2 = 113, so Alt+F2 is 1137. Work out a new entry the same way from
  // its label.
  static const std::vector<SpecialLetter> letters{
      {"ä", "Alt+A", 1089},        {"Ä", "Shift+Alt+A", 1345}, {"ö", "Alt+O", 1103},        {"Ö", "Shift+Alt+O", 1359},
      {"ü", "Alt+U", 1109},        {"Ü", "Shift+Alt+U", 1365}, {"ß", "Alt+S", 1107},        {"é", "Alt+E", 1093},
      {"è", "Ctrl+Alt+E", 1605},   {"ê", "Shift+Alt+E", 1349}, {"à", "Ctrl+Alt+A", 1601},   {"â", "F2", 113},
      {"ç", "Alt+C", 1091},        {"î", "Alt+I", 1097},       {"ô", "Ctrl+Alt+O", 1615},   {"ù", "Ctrl+Alt+U", 1621},
      {"ñ", "Alt+N", 1102},        {"Ñ", "Shift+Alt+N", 1358}, {"á", "Alt+F2", 1137},       {"í", "Ctrl+Alt+I", 1609},
      {"ó", "Alt+F3", 1138},       {"ú", "Alt+F5", 1140},      {"¿", "F3", 114},            {"¡", "F4", 115},
  };
  return letters;
}

// The games with their settings and instructions. The leading numbers rise but have gaps, 1, 4, 6,
// 18, 23, so a game has to be found by its number and not by its position in the list.
const std::vector<GameRules>& gameRules() {
  // Each row has its rules twice: once as a single English line and once as a four-language text.
  // The two are separate strings, and the English wording can differ, drawing in one and picture
  // in the other for the first game, so a changed rule has to be edited in both places.
  static const std::vector<GameRules> rules{
      {1, "Hangman", "Alpha.ico", 1, "S", 10, 2,
       "Guess the word letter by letter before the drawing is complete.",
       {"Rate das Wort Buchstabe für Buchstabe, bevor das Bild fertig ist.",
        "Guess the word letter by letter before the picture is complete.",
        "Devine le mot lettre par lettre avant que le dessin soit fini.",
        "Adivina la palabra letra por letra antes de que el dibujo esté completo."}},
      {4, "Flashcards", "Flashcrd.ico", 0, "Q", 10, 1,
       "A word, picture or sound is shown for a moment; type the word you saw or heard.",
       {"Ein Wort, Bild oder Ton erscheint kurz. Schreibe das Wort, das du gesehen oder gehört hast.",
        "A word, picture or sound appears for a moment. Type the word you saw or heard.",
        "Un mot, une image ou un son apparaît un instant. Écris le mot que tu as vu ou entendu.",
        "Una palabra, imagen o sonido aparece un momento. Escribe la palabra que has visto u oído."}},
      {6, "Funnels and Buckets", "Multcho2.ico", 1, "S", 10, 2,
       "Catch the falling words in the right bucket.",
       {"Fange die fallenden Wörter mit dem richtigen Eimer.", "Catch the falling words in the right bucket.",
        "Attrape les mots qui tombent avec le bon seau.", "Atrapa las palabras que caen con el cubo correcto."}},
      {18, "Snakes and Ladders", "Dice6.ico", 1, "S", 10, 2,
       "Answer a question on every field; ladders take you up, snakes take you down.",
       {"Beantworte auf jedem Feld eine Frage. Leitern führen nach oben, Schlangen nach unten.",
        "Answer a question on every square. Ladders take you up, snakes take you down.",
        "Réponds à une question sur chaque case. Les échelles font monter, les serpents descendre.",
        "Responde una pregunta en cada casilla. Las escaleras suben y las serpientes bajan."}},
      {23, "Vocabulary Test", "Test.ico", 0, "S", 20, 1,
       "A timed test of the lesson's words.",
       {"Ein Test mit Zeit: schreibe die Wörter der Lektion.", "A timed test: write the words of the lesson.",
        "Un test chronométré : écris les mots de la leçon.", "Una prueba con tiempo: escribe las palabras de la lección."}},
  };
  return rules;
}

}  // namespace lexo::demo::content
