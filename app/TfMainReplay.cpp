// The replay of a saved single-player game under the start screen's progress line.
#include "app/TfMain.h"

#include "model/SavedGameReplay.h"
#include "model/TfFunc.h"
#include "platform/ui/WindowServices.h"

#include <QLabel>

namespace {

// The hourglass and the progress line while the replay runs; both are put back however it ends.
class ReplayProgress {
public:
    explicit ReplayProgress(QLabel* line) : line_(line) {
        line_->clear();
        line_->show();
    }
    ~ReplayProgress() { line_->clear(); }
    ReplayProgress(const ReplayProgress&) = delete;
    ReplayProgress& operator=(const ReplayProgress&) = delete;

private:
    plat::BusyCursor busy_;
    QLabel* line_;
};

}  // namespace

vd::TurnSequence::Start TfMain::BeginGame() {
    plat::BusyCursor busy;
    // The progress line comes up with the first file of a closed turn that is read.
    fFunc->SetFileReading([this](const std::string& path) {
        lFile->show();
        ShowProgress(QString::fromStdString(path));
    });
    struct Done {
        QLabel* line;
        ~Done() {
            fFunc->SetFileReading({});
            line->clear();
        }
    } done{lFile};
    return vd::TurnSequence::BeginGame(*fFunc);
}

void TfMain::LoadGameHistory() {
    ReplayProgress progress(lFile);
    vd::ReplaySavedGame(*fFunc, [this](const std::string& path) { ShowProgress(QString::fromStdString(path)); });
}
