#include "SoundPracticeNames.h"

namespace lexo::exercises {

QString practiceSoundName(const QString& root, const QString& learn, PracticeSound which, int number) {
  struct Form {
    const char* folder;
    const char* mark;
  };
  static constexpr Form forms[] = {
      {"\\LexoData\\Snd", "A"}, {"\\LexoData\\Snd", "B"}, {"\\MyLexo\\Snd", "XS"}, {"\\MyLexo\\Snd", "XL"}};
  const Form& f = forms[int(which)];
  return root + QLatin1String(f.folder) + learn.trimmed() + QLatin1String(f.mark) + QString::number(number) +
         QStringLiteral(".wav");
}

}  // namespace lexo::exercises
