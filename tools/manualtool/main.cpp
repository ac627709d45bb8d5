// Makes the manuals: a text in Markdown becomes a PDF through Qt's text document and PDF writer,
// and the installation's manual names are added to a settings file that was laid out before
// they existed.
//   manualtool pdf <source.md> <output.pdf>
//   manualtool settings <shipped settings file> <program's settings file>
#include "platform/IniFile.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const QColor kHeading(0x2e, 0x5e, 0x3a);  // the deep green of the start screen's hills
const QColor kRule(0xb8, 0xc8, 0xb0);
const QColor kHeaderGround(0xe1, 0xe2, 0xcf);  // the turn screen's ground
const QColor kCodeGround(0xf1, 0xf1, 0xea);
constexpr qreal kMargin = 20;  // millimetres around the text
constexpr qreal kFooter = 9;   // millimetres at the foot of the text for the page number

void LoadTextFace() {
    // Carlito is the face the windows use; the offscreen platform's font list may lack it.
    for (const char* file : {"/usr/share/fonts/truetype/crosextra/Carlito-Regular.ttf",
                             "/usr/share/fonts/truetype/crosextra/Carlito-Bold.ttf",
                             "/usr/share/fonts/truetype/crosextra/Carlito-Italic.ttf",
                             "/usr/share/fonts/truetype/crosextra/Carlito-BoldItalic.ttf"})
        if (QFileInfo::exists(QString::fromLatin1(file))) QFontDatabase::addApplicationFont(QString::fromLatin1(file));
}

QString ReadSource(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + path.toStdString());
    return QString::fromUtf8(file.readAll());
}

// The first level-one heading names the document in the PDF's properties.
QString TitleOf(const QString& markdown) {
    for (const QString& line : markdown.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("# "))) return line.mid(2).trimmed();
    return {};
}

QTextImageFormat ImageAt(const QTextDocument& doc, int position) {
    const QTextBlock block = doc.findBlock(position);
    for (auto it = block.begin(); !it.atEnd(); ++it)
        if (it.fragment().position() == position) return it.fragment().charFormat().toImageFormat();
    return {};
}

// Headings in the game's green with room above them, pictures no wider than the text, tables
// with thin rules and some air in their cells.
void Style(QTextDocument& doc, qreal textWidth) {
    struct Run {
        enum Kind { Picture, Code, Quote };
        int position;
        int length;
        Kind kind;
    };
    std::vector<Run> runs;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        QTextCursor cursor(block);
        const int level = block.blockFormat().headingLevel();
        if (level > 0) {
            QTextBlockFormat format = block.blockFormat();
            format.setTopMargin(level == 1 ? 0 : (level == 2 ? 18 : 10));
            format.setBottomMargin(level == 1 ? 12 : 4);
            if (level == 1 && block != doc.begin()) format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            cursor.setBlockFormat(format);
            cursor.select(QTextCursor::BlockUnderCursor);
            QTextCharFormat chars;
            chars.setForeground(kHeading);
            cursor.mergeCharFormat(chars);
        } else if (block.blockFormat().hasProperty(QTextFormat::BlockCodeFence)) {
            // Commands to type: smaller, on a pale ground, set off from the text.
            QTextBlockFormat format = block.blockFormat();
            format.setBackground(kCodeGround);
            format.setLeftMargin(format.leftMargin() + 8);
            format.setTopMargin(2);
            format.setBottomMargin(6);
            cursor.setBlockFormat(format);
            runs.push_back({block.position(), block.length() - 1, Run::Code});
        } else {
            QTextBlockFormat format = block.blockFormat();
            format.setBottomMargin(5);
            // Lines of text get some air; a picture's line would get an eighth of the picture.
            bool picture = false;
            for (auto it = block.begin(); !it.atEnd(); ++it) picture = picture || it.fragment().charFormat().isImageFormat();
            if (!picture) format.setLineHeight(112, QTextBlockFormat::ProportionalHeight);
            cursor.setBlockFormat(format);
            // What the game says, quoted: set in from the text and in italics.
            if (format.hasProperty(QTextFormat::BlockQuoteLevel)) runs.push_back({block.position(), block.length() - 1, Run::Quote});
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().isImageFormat())
                runs.push_back({fragment.position(), fragment.length(), Run::Picture});
            else if (fragment.charFormat().fontFixedPitch())
                runs.push_back({fragment.position(), fragment.length(), Run::Code});
        }
    }
    // Changed after the walk: a changed format splits and merges the fragments being walked.
    for (const Run& run : runs) {
        QTextCursor at(&doc);
        at.setPosition(run.position);
        at.setPosition(run.position + run.length, QTextCursor::KeepAnchor);
        if (run.kind == Run::Code) {
            QTextCharFormat code;
            code.setFontPointSize(9);
            at.mergeCharFormat(code);
            continue;
        }
        if (run.kind == Run::Quote) {
            QTextCharFormat quote;
            quote.setFontItalic(true);
            at.mergeCharFormat(quote);
            QTextBlockFormat set = at.blockFormat();
            set.setLeftMargin(24);
            at.setBlockFormat(set);
            continue;
        }
        QTextImageFormat image = ImageAt(doc, run.position);
        const QImage picture = doc.resource(QTextDocument::ImageResource, QUrl(image.name())).value<QImage>();
        if (picture.isNull()) throw std::runtime_error("picture not found: " + image.name().toStdString());
        // Printing works on a copy of the document that keeps added resources but not loaded ones.
        doc.addResource(QTextDocument::ImageResource, QUrl(image.name()), picture);
        const qreal width = std::min<qreal>(textWidth, picture.width());
        image.setWidth(width);
        image.setHeight(width * picture.height() / picture.width());
        at.setCharFormat(image);
    }
    for (QTextFrame* frame : doc.rootFrame()->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(frame)) {
            QTextTableFormat format = table->format();
            format.setBorder(1);
            format.setBorderBrush(kRule);
            format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
            format.setBorderCollapse(true);
            format.setCellPadding(3);
            format.setCellSpacing(0);
            format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
            format.setTopMargin(4);
            format.setBottomMargin(10);
            table->setFormat(format);
            // The header row on a pale ground, as the windows' tables have it.
            for (int column = 0; column < table->columns(); ++column) {
                QTextTableCell cell = table->cellAt(0, column);
                QTextCharFormat ground = cell.format();
                ground.setBackground(kHeaderGround);
                cell.setFormat(ground);
            }
        }
    }
}

// The items of a list as paragraphs that hang their marker ("•" or the item's number) an en space
// before their text, every further line under the text: the layout's own markers stand a bare
// blank from the text, which a reader of the page takes for none.
void HangListMarkers(QTextDocument& doc, QPaintDevice* device) {
    struct Item {
        QTextBlock block;
        QString marker;
        qreal left;
    };
    std::vector<Item> items;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        QTextList* list = block.textList();
        if (!list) continue;
        const QTextListFormat format = list->format();
        const bool bullet = format.style() == QTextListFormat::ListDisc || format.style() == QTextListFormat::ListCircle ||
                            format.style() == QTextListFormat::ListSquare;
        // The numbers are taken before any item leaves its list.
        items.push_back({block, bullet ? QStringLiteral("\u2022") : list->itemText(block), format.indent() * doc.indentWidth()});
    }
    const QFontMetricsF metrics(doc.defaultFont(), device);
    QTextCharFormat plain;
    plain.setFont(doc.defaultFont());
    for (const Item& item : items) {
        const QString lead = item.marker + QChar(0x2002);
        const qreal hang = metrics.horizontalAdvance(lead);
        if (QTextList* list = item.block.textList()) list->remove(item.block);
        QTextCursor cursor(item.block);
        QTextBlockFormat format = item.block.blockFormat();
        format.setIndent(0);
        format.setLeftMargin(item.left + hang);
        format.setTextIndent(-hang);
        cursor.setBlockFormat(format);
        cursor.insertText(lead, plain);
    }
}

// Headings that would stand alone at the foot of a page begin the next one instead: the text
// layout knows no "keep with next", so the pages are laid out, looked at and laid out again.
void KeepHeadingsWithTheirText(QTextDocument& doc, qreal pageHeight, qreal lineHeight) {
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    for (int pass = 0; pass < 50; ++pass) {
        bool moved = false;
        for (QTextBlock block = doc.begin(); block.isValid() && block.next().isValid(); block = block.next()) {
            if (block.blockFormat().headingLevel() == 0 ||
                block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
                continue;
            const QRectF heading = layout->blockBoundingRect(block);
            const QRectF next = layout->blockBoundingRect(block.next());
            const qreal pageEnd = (std::floor(heading.top() / pageHeight) + 1) * pageHeight;
            // The heading and two lines of what follows must share its page.
            if (next.top() + std::min(next.height(), 2 * lineHeight) <= pageEnd) continue;
            QTextBlockFormat format = block.blockFormat();
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            QTextCursor(block).setBlockFormat(format);
            // The layout of a change is partial and leaves later blocks unplaced: lay out all.
            doc.markContentsDirty(0, doc.characterCount());
            moved = true;
            break;  // the pages after it have moved: look again from the start
        }
        if (!moved) return;
    }
}

// The page of a block's line: that of its middle, since a line moved to the top of a page may
// stand a rounding above it, and the air of a spaced line may reach past the page's end.
int PageOfLine(const QTextDocument& doc, const QTextBlock& block, int line, qreal pageHeight) {
    const QRectF box = doc.documentLayout()->blockBoundingRect(block);
    const QTextLayout* lines = block.layout();
    if (!lines || line >= lines->lineCount()) return int(std::floor(box.center().y() / pageHeight));
    const QTextLine l = lines->lineAt(line);
    return int(std::floor((box.top() + l.y() + l.height() / 2) / pageHeight));
}

// A paragraph that a page break divides becomes two at that break, so that every block stands on
// one page and each page draws only its own (see MakePdf). The second part starts where its page
// starts, without the space above a paragraph or the indent of a first line. Says whether it
// split any.
bool SplitParagraphsAtPageBreaks(QTextDocument& doc, qreal pageHeight) {
    bool split = false;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        // The layout is made as it is asked for: the block's place lays it out.
        doc.documentLayout()->blockBoundingRect(block);
        const QTextLayout* lines = block.layout();
        if (!lines || lines->lineCount() < 2) continue;
        const int first = PageOfLine(doc, block, 0, pageHeight);
        int at = -1;
        for (int i = 1; i < lines->lineCount() && at < 0; ++i)
            if (PageOfLine(doc, block, i, pageHeight) != first) at = lines->lineAt(i).textStart();
        if (at < 0) continue;
        QTextCursor cursor(&doc);
        cursor.setPosition(block.position() + at);
        // A line of a fenced command ends in a line separator, which the new paragraph's end replaces.
        if (at > 0 && block.text().at(at - 1) == QChar::LineSeparator) cursor.deletePreviousChar();
        QTextBlockFormat rest = block.blockFormat();
        rest.setTopMargin(0);
        rest.setTextIndent(0);
        rest.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
        cursor.insertBlock(rest);
        // The layout of a change is partial and leaves later blocks unplaced: lay out all.
        doc.markContentsDirty(0, doc.characterCount());
        split = true;
    }
    return split;
}

void MakePdf(const QString& sourcePath, const QString& outPath) {
    // A number and its unit stay on one line (and in one line of a table's cell).
    QString markdown = ReadSource(sourcePath);
    static const QRegularExpression unit(QStringLiteral("([0-9]) (°C|%)"));
    markdown.replace(unit, QStringLiteral("\\1\u00A0\\2"));
    QTextDocument doc;
    QFont face(QStringLiteral("Carlito"), 11);
    face.setStyleHint(QFont::SansSerif);
    // Any letter spacing turns ligatures off, and the face's "ft", "ff" and "tt" ligatures carry
    // no text: a reader could neither search nor copy "Letters" or "Wirtschaft".
    face.setLetterSpacing(QFont::AbsoluteSpacing, 0.05);
    doc.setDefaultFont(face);
    // Pictures named in the text are found beside it.
    doc.setBaseUrl(QUrl::fromLocalFile(QFileInfo(sourcePath).absolutePath() + QLatin1Char('/')));
    doc.setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
    if (doc.isEmpty()) throw std::runtime_error(sourcePath.toStdString() + " holds no text");

    const QString dir = QFileInfo(outPath).absolutePath();
    if (!QDir().mkpath(dir)) throw std::runtime_error("cannot create " + dir.toStdString());
    const QString temporary = outPath + QStringLiteral(".part");
    {
        QPdfWriter writer(temporary);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(kMargin, kMargin, kMargin, kMargin), QPageLayout::Millimeter);
        writer.setTitle(TitleOf(markdown));
        writer.setCreator(QStringLiteral("Verdanth"));

        // The text is laid out on the writer itself, in its pixels, with the page number's line
        // kept free at the foot of every page.
        const QRectF area = writer.pageLayout().paintRectPixels(writer.resolution());
        const qreal perMm = writer.resolution() / 25.4;
        const QSizeF page(area.width(), area.height() - kFooter * perMm);
        // Pictures are sized in the screen's pixels, which the layout scales to the writer's.
        const qreal dpi = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->logicalDotsPerInchX() : 96;
        Style(doc, page.width() / writer.resolution() * dpi);
        HangListMarkers(doc, &writer);
        doc.documentLayout()->setPaintDevice(&writer);
        doc.setDocumentMargin(0);
        doc.setPageSize(page);
        const qreal lineHeight = QFontMetricsF(face, &writer).lineSpacing();
        KeepHeadingsWithTheirText(doc, page.height(), lineHeight);
        // The second part of a split paragraph stands a little lower than the line it carried
        // over, and the rest of its page with it: the headings are looked at again.
        while (SplitParagraphsAtPageBreaks(doc, page.height())) KeepHeadingsWithTheirText(doc, page.height(), lineHeight);

        // A block left without a place would vanish from the PDF without a word.
        for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
            if (!block.text().isEmpty() && doc.documentLayout()->blockBoundingRect(block).height() <= 0)
                throw std::runtime_error("not laid out: \"" + block.text().left(40).toStdString() + "\"");
        // Each page draws the blocks that stand on it and hides the others. Its clip alone would
        // not do: the layout draws a line beyond the clip on either side, and the PDF keeps the
        // text of what a clip hides, so a reader searching or copying would find the last line of
        // a page again on the next.
        std::vector<int> pageOfBlock;
        for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
            pageOfBlock.push_back(PageOfLine(doc, block, 0, page.height()));
        const int pages = doc.pageCount();
        QPainter painter(&writer);
        QFont numberFace = face;
        numberFace.setPointSizeF(9);
        for (int n = 0; n < pages; ++n) {
            if (n > 0) writer.newPage();
            std::size_t k = 0;
            for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) block.setVisible(pageOfBlock[k++] == n);
            painter.save();
            painter.translate(0, -n * page.height());
            QAbstractTextDocumentLayout::PaintContext context;
            context.clip = QRectF(0, n * page.height(), page.width(), page.height());
            context.palette.setColor(QPalette::Text, Qt::black);
            painter.setClipRect(context.clip);
            doc.documentLayout()->draw(&painter, context);
            painter.restore();
            painter.setFont(numberFace);
            painter.setPen(QColor(0x60, 0x60, 0x60));
            painter.drawText(QRectF(0, page.height(), page.width(), kFooter * perMm), Qt::AlignRight | Qt::AlignBottom,
                             QString::number(n + 1));
        }
    }
    QFile::remove(outPath);
    if (!QFile::rename(temporary, outPath)) throw std::runtime_error("cannot write " + outPath.toStdString());
}

// The manual names of each language that both files know by the same name, where the program's
// file has none yet; every other line of it stays as it was.
int AddManualNames(const std::string& shipped, const std::string& settings) {
    if (!QFileInfo::exists(QString::fromStdString(settings))) return 0;
    int added = 0;
    for (int n = 1; n <= 9; ++n) {
        const std::string name = "L" + std::to_string(n);
        const std::string language = plat::ReadIni(shipped, "Language versions", name);
        if (language.empty()) break;
        if (plat::ReadIni(settings, "Language versions", name) != language) continue;
        for (const char* suffix : {"a", "b"}) {
            const std::string key = "H" + std::to_string(n) + suffix;
            const std::string manual = plat::ReadIni(shipped, "Language versions", key);
            if (manual.empty() || !plat::ReadIni(settings, "Language versions", key).empty()) continue;
            plat::WriteIni(settings, "Language versions", key, manual);
            ++added;
        }
    }
    return added;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (argc != 4 || (mode != "pdf" && mode != "settings")) {
        std::fprintf(stderr,
                     "usage: manualtool pdf <source.md> <output.pdf>\n"
                     "       manualtool settings <shipped settings file> <program's settings file>\n");
        return 2;
    }
    try {
        if (mode == "pdf") {
            QGuiApplication app(argc, argv);
            LoadTextFace();
            MakePdf(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
        } else {
            const int added = AddManualNames(argv[2], argv[3]);
            if (added > 0) std::printf("%d manual names added to %s\n", added, argv[3]);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "manualtool: %s: %s\n", argv[2], e.what());
        return 1;
    }
    return 0;
}
