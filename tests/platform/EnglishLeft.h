// Finds English left on a window that is shown in another language: texts the translation table
// was asked for and has no entry for, and shown texts that read English.
#pragma once

#include <QStringList>

class QWidget;

namespace testsupport {

// While it lives, records every text that the active translation table was asked for and holds
// no entry for. Only texts with a word in them count (two letters in a row): numbers, units and
// blanks are not translated. A text holding a word that only the table's translations use is
// already translated (windows look up texts they built from translations) and does not count;
// the words of a file path in it ("/tmp/test/game.qxv") do not make it so. One recorder at a time.
class MissedTranslations {
public:
    MissedTranslations();
    ~MissedTranslations();
    MissedTranslations(const MissedTranslations&) = delete;
    MissedTranslations& operator=(const MissedTranslations&) = delete;

    // The texts missed so far, each once, sorted, without the names given to Ignore.
    QStringList Texts() const;
    // Names (of people, places) that pass untranslated.
    void Ignore(const QStringList& names);

private:
    QStringList ignored_;
};

// Every text shown on the visible controls of `window`, its title included: labels (rich text as
// read), buttons, group and tab titles, combo-box items, item views with their headers, and the
// tool tips of them all.
QStringList ShownTexts(const QWidget* window);

// One line per shown text of `window` that reads English: a source text of the active table
// whose translation differs, a text holding a common English word, or one whose words all come
// from the table's source texts, one of them from none of its translations. A text with a word
// that only translations use passes, and so do numbers and the `names` given (a version, the
// name of a language in its own tongue). File paths in a text are names: their words count for
// neither language.
QStringList EnglishTexts(const QWidget* window, const QStringList& names = {});

// The same judgement on any one text (for texts a window paints itself).
bool ReadsEnglish(const QString& text);

}  // namespace testsupport
