// The recorder of missed lookups and the reading of a window's shown texts.
#include "EnglishLeft.h"

#include "platform/Translation.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QTabBar>
#include <QTextDocument>
#include <QWidget>

#include <algorithm>
#include <set>
#include <string>

namespace testsupport {

namespace {

std::set<std::string>* gMissed = nullptr;

const QRegularExpression& Word() {
    static const QRegularExpression re(QStringLiteral("[A-Za-zÄÖÜäöüß]{2,}"));
    return re;
}

void RecordMiss(const std::string& text) {
    if (gMissed && QString::fromStdString(text).contains(Word())) gMissed->insert(text);
}

QString Plain(const QString& text) {
    if (!Qt::mightBeRichText(text)) return text;
    QTextDocument doc;
    doc.setHtml(text);
    return doc.toPlainText();
}

// The table's texts whose translation differs from them, without line-break differences.
const std::set<QString>& EnglishSources() {
    static std::set<QString> sources;
    static const plat::TranslationTable* filledFrom = nullptr;
    const plat::TranslationTable* table = plat::ActiveTranslation();
    if (table != filledFrom) {
        sources.clear();
        filledFrom = table;
        for (std::size_t i = 0; table && i < table->Count(); ++i) {
            const QString source = QString::fromStdString(table->Source(i)).simplified();
            if (source != QString::fromStdString(table->Translation(i)).simplified() && source.contains(Word()))
                sources.insert(source);
        }
    }
    return sources;
}

QStringList Words(const QString& text) {
    QStringList words;
    static const QRegularExpression word(QStringLiteral("[[:alpha:]]{2,}"));
    for (auto it = word.globalMatch(text); it.hasNext();) words << it.next().captured().toLower();
    return words;
}

// The text without the file paths in it (a word from "/" on, also after a quote or bracket):
// a path is a name, neither English nor German, and its folders' names must not make a sentence
// around it read as translated.
QString WithoutPaths(const QString& text) {
    static const QRegularExpression path(QStringLiteral("(^|[\\s\"'(\\[])/\\S*"));
    QString out = text;
    return out.replace(path, QStringLiteral("\\1 "));
}

// The words of the table's source texts and of its translations, in lower case.
struct TableWords {
    std::set<QString> english;
    std::set<QString> translated;
};

const TableWords& WordsOfTable() {
    static TableWords words;
    static const plat::TranslationTable* filledFrom = nullptr;
    const plat::TranslationTable* table = plat::ActiveTranslation();
    if (table != filledFrom) {
        words = {};
        filledFrom = table;
        for (std::size_t i = 0; table && i < table->Count(); ++i) {
            for (const QString& w : Words(QString::fromStdString(table->Source(i)))) words.english.insert(w);
            for (const QString& w : Words(QString::fromStdString(table->Translation(i)))) words.translated.insert(w);
        }
    }
    return words;
}

// A word that the translations use and no source text does: the text holding it is translated.
bool HasTranslatedOnlyWord(const QStringList& words) {
    const TableWords& t = WordsOfTable();
    return std::any_of(words.begin(), words.end(),
                       [&](const QString& w) { return t.translated.count(w) && !t.english.count(w); });
}

// Every word is one of the source texts' and one of them no translation uses ("Turn summary").
bool AllWordsEnglish(const QStringList& words) {
    const TableWords& t = WordsOfTable();
    return !words.isEmpty() && std::all_of(words.begin(), words.end(), [&](const QString& w) { return t.english.count(w) > 0; }) &&
           std::any_of(words.begin(), words.end(), [&](const QString& w) { return !t.translated.count(w); });
}

}  // namespace

MissedTranslations::MissedTranslations() {
    gMissed = new std::set<std::string>;
    plat::SetTranslationMissHook(&RecordMiss);
}

MissedTranslations::~MissedTranslations() {
    plat::SetTranslationMissHook(nullptr);
    delete gMissed;
    gMissed = nullptr;
}

QStringList MissedTranslations::Texts() const {
    QStringList out;
    for (const std::string& t : *gMissed) {
        const QString text = QString::fromStdString(t);
        if (ignored_.contains(text.trimmed())) continue;
        if (HasTranslatedOnlyWord(Words(WithoutPaths(text)))) continue;
        out << text;
    }
    return out;
}

void MissedTranslations::Ignore(const QStringList& names) { ignored_ << names; }

bool ReadsEnglish(const QString& text) {
    // Words that no German sentence uses; a name holding one ("Lord of the Rings") is rare enough
    // to pass by a small change of the check.
    static const QRegularExpression english(
        QStringLiteral("\\b(the|of|and|with|your|you|is|are|this|has|have|from|which|been|their|"
                       "will be|per cent|to be|there)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    const QString plain = Plain(text).simplified();
    if (plain.isEmpty()) return false;
    const QString sentence = WithoutPaths(plain);
    const QStringList words = Words(sentence);
    if (HasTranslatedOnlyWord(words)) return false;
    return EnglishSources().count(plain) > 0 || sentence.contains(english) || AllWordsEnglish(words);
}

QStringList ShownTexts(const QWidget* window) {
    QStringList out;
    if (!window->windowTitle().isEmpty()) out << window->windowTitle();
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || w->isWindow()) continue;
        out << Plain(w->toolTip());
        if (const auto* label = qobject_cast<const QLabel*>(w)) {
            out << Plain(label->text());
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
            out << button->text();
        } else if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
            for (int i = 0; i < combo->count(); ++i) out << combo->itemText(i);
        } else if (const auto* box = qobject_cast<const QGroupBox*>(w)) {
            out << box->title();
        } else if (const auto* tabs = qobject_cast<const QTabBar*>(w)) {
            for (int i = 0; i < tabs->count(); ++i) out << tabs->tabText(i);
        } else if (const auto* view = qobject_cast<const QAbstractItemView*>(w)) {
            const QAbstractItemModel* model = view->model();
            if (!model || view->window()->inherits("QComboBoxPrivateContainer")) continue;
            for (int row = 0; row < model->rowCount(view->rootIndex()); ++row)
                for (int column = 0; column < model->columnCount(view->rootIndex()); ++column)
                    out << model->index(row, column, view->rootIndex()).data(Qt::DisplayRole).toString();
            for (int c = 0; c < model->columnCount(); ++c) out << model->headerData(c, Qt::Horizontal).toString();
            for (int r = 0; r < model->rowCount(); ++r) out << model->headerData(r, Qt::Vertical).toString();
        }
    }
    out.removeAll(QString());
    return out;
}

QStringList EnglishTexts(const QWidget* window, const QStringList& names) {
    QStringList out;
    for (const QString& text : ShownTexts(window))
        if (!names.contains(text) && ReadsEnglish(text)) out << QStringLiteral("\"%1\"").arg(text);
    out.removeDuplicates();
    return out;
}

}  // namespace testsupport
