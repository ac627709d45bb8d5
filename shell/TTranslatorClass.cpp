// Translating texts and whole windows at run time.
#include "shell/TTranslatorClass.h"

#include "platform/ui/WindowServices.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

// Translates live windows in place: the text a control shows is itself the key, and the table's
// answer is written back over it, so a second walk looks up what the first one wrote. Activate
// installs the table and hands the window base a callback into TranslateForm. From there
// TranslateComponent and TranslateChild call each other down the widget tree, while TranslateOwned
// takes the menus and actions on each level.
TTranslatorClass* Translator = nullptr;

namespace {

QString WithoutAccelerators(QString text) { return text.remove(QLatin1Char('&')); }

// Wingdings draws symbols in place of letters, so such a label must not be marked with the
// language's character set. A label without the tag property reads as 0 and is marked as usual.
bool KeepsOwnCharset(const QLabel* label) {
    return label->font().family().compare(QLatin1String("Wingdings"), Qt::CaseInsensitive) == 0 ||
           label->property(TTranslatorClass::kTagProperty).toInt() == 255;
}

}  // namespace

TTranslatorClass::~TTranslatorClass() {
    // The active pointer must not outlive table_. The comparison leaves another translator's table
    // in place if that one has been activated since.
    if (plat::ActiveTranslation() == &table_) plat::SetActiveTranslation(nullptr);
}

bool TTranslatorClass::LoadLanguage(const QString& fileName, const QString& charsetName) {
    return table_.LoadLanguage(fileName.toStdString(), charsetName.toStdString());
}

QString TTranslatorClass::LoadProblem() const {
    return QString::fromStdString(plat::TranslationProblemMessage(table_.Report()));
}

void TTranslatorClass::Activate() {
    plat::SetActiveTranslation(&table_);
    // The callback holds this object's address, so the translator has to live until the window
    // base is given another one; EndWindowServices clears it.
    plat::SetWindowTranslator([this](QWidget* window) { TranslateForm(window); });
}

QString TTranslatorClass::TranslateText(const QString& text) const {
    return QString::fromStdString(table_.Translate(text.toStdString()));
}

QString TTranslatorClass::NormalizeKey(const QString& text) {
    return QString::fromStdString(plat::TranslationTable::NormalizeKey(text.toStdString()));
}

void TTranslatorClass::ApplyCharset(QWidget* widget) const {
    // Only records the number as a property; the widget's font is not changed here.
    widget->setProperty(kCharsetProperty, static_cast<int>(table_.Charset()));
}

void TTranslatorClass::TranslateMenuItem(QAction* item) {
    if (!item) return;
    plat::RunGuarded([&] {
        if (!item->isSeparator()) {
            // Caption and tip are both read before setText, because a tip that Qt derives changes
            // with the caption. For "&Open" without a tip of its own both give "Open", so ownHint
            // is false and the tip follows the new caption by itself.
            const QString caption = WithoutAccelerators(item->text());
            // A tool tip that Qt derives from the caption is no hint of its own.
            const bool ownHint = item->toolTip() != caption;
            const QString hint = WithoutAccelerators(item->toolTip());
            item->setText(TranslateText(caption));
            if (ownHint) item->setToolTip(TranslateText(hint));
        }
        // Outside the separator test, so a submenu is walked in either case; TranslateMenu comes
        // back here for its items, which covers nested menus of any depth.
        if (QMenu* sub = item->menu()) TranslateMenu(sub);
    });
}

void TTranslatorClass::TranslateMenu(QMenu* menu) {
    if (!menu) return;
    plat::RunGuarded([&] {
        menu->setTitle(TranslateText(WithoutAccelerators(menu->title())));
        // An action that leads back to this same menu is passed over, as it would recurse without
        // end.
        for (QAction* action : menu->actions())
            if (action->menu() != menu) TranslateMenuItem(action);
    });
}

// TranslateChild has no branch for combo boxes, so the window walk leaves their items alone; they
// change only through this call.
void TTranslatorClass::TranslateComboBox(QComboBox* combo) {
    if (!combo) return;
    plat::RunGuarded([&] {
        const QSignalBlocker block(combo);
        ApplyCharset(combo);
        const int index = combo->currentIndex();
        // Read before the items change: the text of an editable combo follows its current item,
        // and would otherwise be looked up again when already translated.
        const QString shown = combo->currentText();
        combo->setToolTip(TranslateText(combo->toolTip()));
        for (int i = 0; i < combo->count(); ++i) combo->setItemText(i, TranslateText(combo->itemText(i)));
        combo->setCurrentIndex(index);
        if (combo->isEditable()) combo->setEditText(TranslateText(shown));
    });
}

void TTranslatorClass::TranslateChild(QWidget* child) {
    if (!child->toolTip().isEmpty()) child->setToolTip(TranslateText(child->toolTip()));

    auto translated = [this](const QString& text) { return text.isEmpty() ? text : TranslateText(text); };
    if (auto* label = qobject_cast<QLabel*>(child)) {
        if (!KeepsOwnCharset(label)) ApplyCharset(label);
        // A label that shows a picture has no text, and setting one would drop the picture.
        if (!label->text().isEmpty()) label->setText(translated(label->text()));
    } else if (auto* tool = qobject_cast<QToolButton*>(child)) {
        // With a default action the button takes its caption from that action, which is translated
        // as an action; doing it here too would look the caption up twice. This branch must stand
        // before the one for QAbstractButton, from which QToolButton derives.
        if (!tool->defaultAction()) tool->setText(translated(tool->text()));
    } else if (auto* button = qobject_cast<QAbstractButton*>(child)) {
        ApplyCharset(button);
        button->setText(translated(button->text()));
    } else if (auto* group = qobject_cast<QGroupBox*>(child)) {
        ApplyCharset(group);
        group->setTitle(translated(group->title()));
    } else if (auto* tabs = qobject_cast<QTabWidget*>(child)) {
        ApplyCharset(tabs);
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setTabText(i, translated(tabs->tabText(i)));
            tabs->setTabToolTip(i, translated(tabs->tabToolTip(i)));
        }
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(child)) {
        ApplyCharset(memo);
        const QString text = memo->toPlainText();
        if (!text.isEmpty()) memo->setPlainText(TranslateText(text));
    } else if (auto* rich = qobject_cast<QTextEdit*>(child)) {
        ApplyCharset(rich);
        const QString text = rich->toPlainText();
        // Text is read and written back as plain text, so formatting inside the control does not
        // survive a translation.
        if (!text.isEmpty()) rich->setPlainText(TranslateText(text));
    } else if (qobject_cast<QLineEdit*>(child)) {
        // An edit field shows what the user typed: only its character set follows the language.
        ApplyCharset(child);
    }
    // Goes on to the child's own children, which is how controls inside group boxes and tab pages
    // are reached.
    TranslateComponent(child);
}

void TTranslatorClass::TranslateOwned(QWidget* component) {
    // Looks at direct children only; deeper levels get their turn when TranslateComponent is
    // called for them.
    for (QObject* owned : component->children()) {
        if (auto* menuBar = qobject_cast<QMenuBar*>(owned)) {
            for (QAction* action : menuBar->actions()) TranslateMenuItem(action);
        } else if (auto* menu = qobject_cast<QMenu*>(owned)) {
            for (QAction* action : menu->actions()) TranslateMenuItem(action);
        } else if (auto* action = qobject_cast<QAction*>(owned)) {
            // Actions carry the captions of the buttons bound to them.
            plat::RunGuarded([&] {
                const QString hint = action->toolTip();
                // The tip is compared with the caption stripped of "&", the form in which Qt
                // derives it. Unlike in TranslateMenuItem, the caption itself is looked up with
                // its marks kept.
                const bool ownHint = hint != WithoutAccelerators(action->text());
                if (!action->text().isEmpty()) action->setText(TranslateText(action->text()));
                if (ownHint && !hint.isEmpty()) action->setToolTip(TranslateText(hint));
            });
        }
    }
}

// Qt's parent is also the owner, so one walk over the widget tree covers what a separate owner
// walk would reach; every control is visited once per call.
void TTranslatorClass::TranslateComponent(QWidget* component) {
    if (!component) return;
    plat::RunGuarded([&] {
        // Only a window has a title to translate; for a control reached through TranslateChild
        // this part is skipped.
        if (component->isWindow()) {
            ApplyCharset(component);
            if (!component->windowTitle().isEmpty())
                component->setWindowTitle(TranslateText(component->windowTitle()));
        }
        TranslateOwned(component);
    });
    for (QObject* object : component->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        // A dialog parented to this window is a window itself and needs its own TranslateForm
        // call. Menus and menu bars are widgets too, but TranslateOwned has already handled them.
        if (!child || child->isWindow() || qobject_cast<QMenu*>(child) || qobject_cast<QMenuBar*>(child))
            continue;
        plat::RunGuarded([&] { TranslateChild(child); });
    }
}
