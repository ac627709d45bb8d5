// The run-time translator: the chosen language's table and the walks that translate whole
// windows, single controls, combo boxes and menus in place.
#pragma once

#include "platform/Translation.h"

#include <QString>

#include <cstdint>

class QAction;
class QComboBox;
class QMenu;
class QWidget;

class TTranslatorClass {
public:
    TTranslatorClass() = default;
    ~TTranslatorClass();
    TTranslatorClass(const TTranslatorClass&) = delete;
    TTranslatorClass& operator=(const TTranslatorClass&) = delete;

    // Fills the table from the program folder's Translator/<fileName>; true when all entries
    // were read (see plat::TranslationTable::LoadFile for what a faulty file leaves).
    bool LoadLanguage(const QString& fileName, const QString& charsetName);
    // The message that names the file and the lines the last load left out (or why it refused
    // the file), translated; empty when the file was read whole.
    QString LoadProblem() const;
    // Makes this table the one the whole program translates with, windows and model alike.
    void Activate();

    QString Translate(const QString& text) const { return TranslateText(text); }
    QString TranslateText(const QString& text) const;
    static QString NormalizeKey(const QString& text);

    // Translates the window and everything in it (captions, labels, buttons, tool buttons,
    // group boxes, check boxes, tab pages, menus, actions, tool tips, text edits).
    void TranslateForm(QWidget* window) { TranslateComponent(window); }
    void TranslateComponent(QWidget* component);
    // The items, tool tip and shown text of a combo box, keeping its selection; no change
    // handler runs.
    void TranslateComboBox(QComboBox* combo);
    // A menu item and its sub-items; "&" marks are dropped.
    void TranslateMenuItem(QAction* item);
    void TranslateMenu(QMenu* menu);

    std::uint8_t Charset() const { return table_.Charset(); }
    const plat::TranslationTable& Table() const { return table_; }

    // Dynamic properties the walk reads and sets: a label tagged 255 keeps its font's character
    // set; translated controls carry the translator's character set.
    static constexpr const char* kTagProperty = "Tag";
    static constexpr const char* kCharsetProperty = "charset";

private:
    void ApplyCharset(QWidget* widget) const;
    void TranslateChild(QWidget* child);
    void TranslateOwned(QWidget* component);

    plat::TranslationTable table_;
};

// The program's one translator, made by TfUtil::StartTranslator.
extern TTranslatorClass* Translator;
