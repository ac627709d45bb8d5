// The build statistics window.
#include "turn/TfDecomissionStats.h"

#include "model/TfFunc.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Skin.h"
#include "platform/ui/WindowBuilders.h"
#include "platform/ui/WindowServices.h"
#include "setup/SessionWidgets.h"

#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

// Shows what a region built as a table, with a column for every five build years and a row for
// each kind of unit. BuildGrid lays out the columns for one game and stores its player and first
// year; FillGrid then reads the model, writes the cells up to the current year and hides the later
// columns. BuildGrid has to run again when the game or the player changes, because FillGrid keeps
// using the stored player and skips columns it filled before. Column widgets are created on demand
// and reused from one game to the next.
TfDecomissionStats* fDecomissionStats = nullptr;

namespace {

constexpr int kWidth = 780;
constexpr int kHeight = 440;
constexpr int kColumnWidth = 60;
constexpr int kRowHeight = 17;
constexpr int kHeaderHeight = 42;
constexpr int kGridTop = 70;
constexpr int kCaptionWidth = 128;

// The order is tied to the cases of RowValue: caption k names the figure that case k returns, so a
// row is moved or added in both places and kRows follows.
const char* const kRowCaptions[TfDecomissionStats::kRows] = {
    "Coal", "Oil", "Gas", "Wind", "Solar", "Geothermal", "Nuclear", "Biofuel", "CTL", "GTL", "Hydrogen",
    "Algae Biof.", "Hydroponics", "CCS"};

// What row k (0-based) shows for the build year.
int32_t RowValue(TfFunc& f, int p, int y, int k) {
    // The model's kind numbers do not run in row order (Wind is 7, Solar 9, Geothermal 8), so each
    // row names its own. The liquids and CCS rows come from named values instead. The default
    // branch serves row 13, the last one.
    switch (k) {
        case 0: return f.GetExtractionBuilt(p, y, 1);
        case 1: return f.GetExtractionBuilt(p, y, 2);
        case 2: return f.GetExtractionBuilt(p, y, 3);
        case 3: return f.GetExtractionBuilt(p, y, 7);
        case 4: return f.GetExtractionBuilt(p, y, 9);
        case 5: return f.GetExtractionBuilt(p, y, 8);
        case 6: return f.GetExtractionBuilt(p, y, 4);
        case 7: return f.GetValI(p, y, "LiquidsConvCapacity_Biofuels");
        case 8: return f.GetValI(p, y, "LiquidsConvCapacity_CTL");
        case 9: return f.GetValI(p, y, "LiquidsConvCapacity_GTL");
        case 10: return f.GetValI(p, y, "LiquidsConvCapacity_Hydrogen");
        case 11: return f.GetExtractionBuilt(p, y, 5);
        case 12: return f.GetExtractionBuilt(p, y, 10);
        default: return f.GetValI(p, y, "ExtractionCCSBuilt");
    }
}

// The figures of the table stand at the right of their cells.
const plat::ui::LabelLook kCell = plat::ui::LabelLook().Aligned(Qt::AlignRight | Qt::AlignVCenter);

QFrame* MakeSeparator(QWidget* parent, const QString& name, QRect geometry) {
    auto* line = new QFrame(parent);
    line->setObjectName(name);
    line->setGeometry(geometry);
    // A plain QFrame paints no background of its own; without this the palette colour set below
    // would not appear.
    line->setAutoFillBackground(true);
    QPalette pal = line->palette();
    pal.setColor(QPalette::Window, QColor(0xA9, 0xB8, 0xB5));
    line->setPalette(pal);
    return line;
}

}  // namespace

TfDecomissionStats::TfDecomissionStats(TfFunc& model, QWidget* parent)
    : plat::SkinnedWindow(parent, QStringLiteral("TfDecomissionStats"), QSize(kWidth, kHeight)), model_(model) {
    const auto bar = plat::ui::StartWindow(this, kWidth, QString(), QStringLiteral("lTitle"), plat::mrCancel);
    iToolBar = bar.toolBar;
    lTitle = bar.title;
    bMinimize = bar.minimize;
    bClose = bar.close;

    lWelcome = new QLabel(QStringLiteral("Build and decommission stats."), this);
    lWelcome->setObjectName(QStringLiteral("lWelcome"));
    lWelcome->setGeometry(12, 33, kWidth - 24, 30);
    plat::skin::StyleTitleLabel(lWelcome);
    AddDragHandle(lWelcome);

    // 42 + 14 * 17 + 8 = 288 pixels; captions and grid share this height and the same row offsets,
    // which keeps each caption level with its figures.
    const int gridHeight = kHeaderHeight + kRows * kRowHeight + 8;
    pCaptions = new QFrame(this);
    pCaptions->setObjectName(QStringLiteral("pCaptions"));
    pCaptions->setGeometry(12, kGridTop, kCaptionWidth, gridHeight);
    vd::ui::MakePaperPanel(pCaptions);
    auto caption = [&](const char* name, const char* text, int top, bool bold) {
        auto* l = new QLabel(QString::fromLatin1(text), pCaptions);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(6, top, kCaptionWidth - 8, kRowHeight + 2);
        l->setTextFormat(Qt::PlainText);
        plat::ui::SetBold(l, bold);
    };
    caption("lBuildYear", "Build year", 2, true);
    caption("lDecommission", "Decommission", 20, true);
    // The temporary byte array behind constData lives until the call ends, and caption copies the
    // text into a QString before that.
    for (int k = 0; k < kRows; ++k)
        caption(QStringLiteral("lRow%1").arg(k + 1).toLatin1().constData(), kRowCaptions[k],
                kHeaderHeight + k * kRowHeight, false);

    sbEvents = new QScrollArea(this);
    sbEvents->setObjectName(QStringLiteral("sbEvents"));
    // The view shows whole columns, however far it is scrolled.
    const int viewWidth = (kWidth - 24 - kCaptionWidth) / kColumnWidth * kColumnWidth;
    // With 628 pixels free, ten columns of 60 fit, so the view is 600 wide. The 18 extra pixels of
    // height make room for the horizontal scroll bar that is always on.
    sbEvents->setGeometry(12 + kCaptionWidth, kGridTop, viewWidth, gridHeight + 18);
    sbEvents->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sbEvents->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    sbEvents->setFrameStyle(QFrame::NoFrame);
    // Created without a parent because setWidget below takes ownership. The scroll area leaves the
    // widget's size alone by default, so FillGrid can set the scroll range by resizing pX.
    pX = new QWidget();
    pX->setObjectName(QStringLiteral("pX"));
    pX->resize(kColumnWidth, gridHeight);
    vd::ui::MakePaperPanel(pX);
    pHeader1 = new QFrame(pX);
    pHeader1->setObjectName(QStringLiteral("pHeader1"));
    // Wide enough for the largest grid from the start; pX clips it to the columns in use, so it
    // needs no resizing later.
    pHeader1->setGeometry(0, 0, kColumnWidth * kMaxColumns + 1, kHeaderHeight - 2);
    sbEvents->setWidget(pX);

    lInfo = new QLabel(QStringLiteral("Note: destroyed and prematurely turned off units are not included"), this);
    lInfo->setObjectName(QStringLiteral("lInfo"));
    lInfo->setGeometry(12, kHeight - 50, kWidth - 220, 40);
    lInfo->setWordWrap(true);
    vd::ui::SetTextColour(lInfo, QColor(255, 0, 0));
    lInfo->hide();

    bOK = plat::ui::MakeOkButton(this, "bOK", QStringLiteral("OK"), QRect(kWidth - 192, kHeight - 52, 180, 42));
    connect(bOK, &QPushButton::clicked, this, plat::Guarded([this] { done(plat::mrOk); }));
}

TfDecomissionStats::Column& TfDecomissionStats::MakeColumn(int index) {
    // Adds columns until the index exists; existing ones are returned untouched. The reference is
    // good until the next call that adds a column, since push_back may move the vector's elements.
    // The widgets themselves belong to their Qt parents.
    while (int(columns_.size()) <= index) {
        const int c = int(columns_.size()) + 1;
        const int left = kColumnWidth * (c - 1);
        Column col;
        col.top = MakeSeparator(pHeader1, QStringLiteral("s%1Ta").arg(c), QRect(left + kColumnWidth - 1, 2, 1, kHeaderHeight - 6));
        col.bottom = MakeSeparator(pX, QStringLiteral("s%1Ba").arg(c),
                                   QRect(left + kColumnWidth - 1, kHeaderHeight, 1, kRows * kRowHeight));
        col.built =
            plat::ui::MakeLabel(pHeader1, QString(), QRect(left + 2, 2, kColumnWidth - 10, kRowHeight + 2), {}, kCell);
        col.decommissioned =
            plat::ui::MakeLabel(pHeader1, QString(), QRect(left + 2, 20, kColumnWidth - 10, kRowHeight + 2), {}, kCell);
        for (int k = 0; k < kRows; ++k)
            col.cells[std::size_t(k)] = plat::ui::MakeLabel(
                pX, QString(), QRect(left + 2, kHeaderHeight + k * kRowHeight, kColumnWidth - 10, kRowHeight), {},
                kCell);
        columns_.push_back(col);
    }
    return columns_[std::size_t(index)];
}

void TfDecomissionStats::ShowColumn(Column& c, bool visible) {
    c.top->setVisible(visible);
    c.bottom->setVisible(visible);
    c.built->setVisible(visible);
    c.decommissioned->setVisible(visible);
    for (QLabel* cell : c.cells) cell->setVisible(visible);
}

void TfDecomissionStats::BuildGrid() {
    player_ = model_.GetCurrentPlayer();
    year_ = model_.GetCurrentYear();
    // Makes the next FillGrid write every column again, not just the recent ones.
    lastFilled_ = 0;
    ShowCaption();
    // The columns of an earlier game are reused, emptied and renamed for this game's years.
    for (Column& c : columns_) {
        ShowColumn(c, false);
        c.year = 0;
        c.built->clear();
        c.decommissioned->clear();
        for (QLabel* cell : c.cells) cell->clear();
    }
    firstYear_ = model_.GetStartYear() - 50;
    // Rounds down to a multiple of five: a start year of 1953 gives 1903, then 1900. Adding 5
    // before the second remainder keeps the step right for negative years too, where % yields a
    // negative result.
    firstYear_ -= ((firstYear_ % 5) + 5) % 5;
    columnCount_ = 0;
    // A game from 2010 to 2100 gets the columns 1960 to 2100, 29 in all. An end year beyond the
    // reach of kMaxColumns is cut off.
    for (int y = firstYear_; y <= model_.GetEndYear() && columnCount_ < kMaxColumns; y += 5) {
        Column& c = MakeColumn(columnCount_++);
        c.year = y;
        c.built->setObjectName(QStringLiteral("ly%1_0").arg(y));
        c.decommissioned->setObjectName(QStringLiteral("ly%1_1").arg(y));
        c.built->setText(QString::number(y));
        c.decommissioned->setText(QString::number(y + 50));
        for (int k = 0; k < kRows; ++k) c.cells[std::size_t(k)]->setObjectName(QStringLiteral("lC%1_%2").arg(y).arg(k + 1));
    }
    // Columns left over from a longer game lose their names, so that a lookup by object name
    // cannot find a year this game does not have.
    for (std::size_t i = std::size_t(columnCount_); i < columns_.size(); ++i) {
        Column& c = columns_[i];
        c.built->setObjectName(QString());
        c.decommissioned->setObjectName(QString());
        for (QLabel* cell : c.cells) cell->setObjectName(QString());
    }
    plat::TranslateWindow(this);
}

void TfDecomissionStats::ShowCaption() {
    // The caption bar names the player, as every window's does.
    UpdateCaption();
    // Copies the window title, so UpdateCaption has to come first.
    lTitle->setText(windowTitle());
}

void TfDecomissionStats::FormShow() { ShowCaption(); }

const TfDecomissionStats::Column* TfDecomissionStats::ColumnOfYear(int year) const {
    // Searches the columns of this game and not the whole vector, which may hold spare ones with
    // year 0.
    for (int i = 0; i < columnCount_; ++i)
        if (columns_[std::size_t(i)].year == year) return &columns_[std::size_t(i)];
    return nullptr;
}

void TfDecomissionStats::FillGrid() {
    // A grid never built for this game (a window shown before any game) is built now.
    if (columnCount_ == 0) BuildGrid();
    const int year = model_.GetCurrentYear();
    const int p = player_;
    // In 2010 with a first year of 1960 this is 50 / 5 + 1 = 11 columns. The division drops years
    // past the last full step, and at least one column stays.
    const int filledColumns = std::max(1, (year - firstYear_) / 5 + 1);
    pX->resize(kColumnWidth * std::min(filledColumns, columnCount_), pX->height());

    // The column of the last filled year is read again, as more may have been built in it since.
    // After a fill in 2010, a fill in 2015 reads 2010 and 2015 and leaves 2005 and earlier alone.
    const int y0 = std::max(firstYear_, lastFilled_);
    for (int i = 0; i < columnCount_; ++i) {
        Column& c = columns_[std::size_t(i)];
        if (c.year > year) {
            ShowColumn(c, false);
            continue;
        }
        if (c.year >= y0) {
            for (int k = 0; k < kRows; ++k) {
                const int32_t v = RowValue(model_, p, c.year, k);
                c.cells[std::size_t(k)]->setText(v == 0 ? QStringLiteral(".") : QString::number(v));
            }
        }
        // The units of the column fifty years back are decommissioned next turn.
        const bool bold = c.year == year - 50;
        // Set on every pass, also for columns whose figures are kept, because the bold column
        // moves on with the year: 1960 in 2010, 1965 in 2015.
        plat::ui::SetBold(c.built, bold);
        plat::ui::SetBold(c.decommissioned, bold);
        for (QLabel* cell : c.cells) plat::ui::SetBold(cell, bold);
        ShowColumn(c, true);
    }
    lastFilled_ = year;
    lInfo->setVisible(model_.CapacityLossNoted == 1);
    // The latest years are the ones a player looks for; the scroll range is known once the
    // grid has been laid out.
    QTimer::singleShot(0, sbEvents, [bar = sbEvents->horizontalScrollBar()] { bar->setValue(bar->maximum()); });
}

void ShowBuildStatistics() {
    if (!fDecomissionStats) return;
    // Filled before exec, which blocks until the window is closed.
    fDecomissionStats->FillGrid();
    fDecomissionStats->exec();
}
