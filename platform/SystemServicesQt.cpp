// The system services through Qt, for the programs with windows and for the tests.
#include "platform/SystemServices.h"

#include <QByteArrayView>
#include <QCoreApplication>
#include <QLocale>
#include <QStandardPaths>
#include <QString>
#include <QStringDecoder>

namespace plat::sys {

// Answers each service with a Qt call and hands text back as UTF-8, keeping no state of its own
// between calls.
std::string DocumentsFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
}

std::string UserConfigFolder() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    // Without an application name the location is the shared configuration folder itself.
    if (QCoreApplication::applicationName().isEmpty() || dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Verdanth";
    return dir.toStdString();
}

std::string DecimalPoint() { return QLocale::system().decimalPoint().toStdString(); }

bool IsUtf8(std::string_view bytes) {
    // Stateless makes a sequence cut off at the end an error: a lone byte 0xC3 is refused, not
    // held for more input.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() only prepares the work; making the QString runs it, so without this variable
    // hasError() would see nothing.
    const QString decoded = utf8.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    return !utf8.hasError();
}

std::optional<std::string> CodePageToUtf8(std::string_view bytes, const std::string& codePage) {
    QStringDecoder decoder(codePage.c_str(), QStringDecoder::Flag::Stateless);
    if (!decoder.isValid()) return std::nullopt;
    const QString text = decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    // Empty input has no error and gives an empty string, not nullopt.
    if (decoder.hasError()) return std::nullopt;
    // The length may change: 0xE9 in windows-1252 becomes the two bytes 0xC3 0xA9.
    return text.toStdString();
}

}  // namespace plat::sys
