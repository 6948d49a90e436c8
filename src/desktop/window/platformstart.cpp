#include "desktop/window/platformstart.h"

#include <QCoreApplication>
#include <QProcessEnvironment>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace {

struct KeptMessage
{
    QtMsgType type;
    QByteArray category;
    QString text; // as the message came
    QString formatted; // as Qt would have written it
};

// The window system's threads may log while the application is being created.
std::mutex keptLock;
std::vector<KeptMessage> kept;
QtMessageHandler previous = nullptr;

void WriteLine(const QString &line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stderr);
}

void KeepBack(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    const std::lock_guard<std::mutex> hold(keptLock);
    if (type != QtFatalMsg) {
        kept.push_back(
            {type, QByteArray(context.category), text, qFormatLogMessage(type, context, text)});
        return;
    }
    // Qt's own fatal sentence blames the installation; its warnings before it say what failed.
    WriteLine(NoWindowSystemMessage());
    for (const KeptMessage &message : kept)
        WriteLine(message.formatted);
    std::fflush(stderr);
    std::_Exit(1);
}

bool Empty(const QProcessEnvironment &environment, const char *name)
{
    return environment.value(QString::fromLatin1(name)).isEmpty();
}

QString ProgramName()
{
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("polygon-angles") : name;
}

} // namespace

bool NoDisplayToOpen(bool commandLineNamesPlatform, const QProcessEnvironment &environment)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    if (commandLineNamesPlatform)
        return false;
    const QString session = environment.value(QStringLiteral("XDG_SESSION_TYPE"));
    return Empty(environment, "DISPLAY") && Empty(environment, "WAYLAND_DISPLAY")
        && Empty(environment, "QT_QPA_PLATFORM") && session != QLatin1String("x11")
        && session != QLatin1String("wayland");
#else
    Q_UNUSED(commandLineNamesPlatform)
    Q_UNUSED(environment)
    return false;
#endif
}

QString NoDisplayMessage()
{
    return ProgramName()
        + QStringLiteral(": 画面がないため起動できません（DISPLAY と WAYLAND_DISPLAY が空です） / "
                         "cannot start: no display to open the window on (DISPLAY and "
                         "WAYLAND_DISPLAY are empty)");
}

QString NoWindowSystemMessage()
{
    return ProgramName()
        + QStringLiteral(": 画面を開けないため起動できません / cannot start: the window "
                         "system could not be opened");
}

PlatformStartGuard::PlatformStartGuard()
{
    kept.clear();
    previous = qInstallMessageHandler(KeepBack);
}

PlatformStartGuard::~PlatformStartGuard()
{
    release();
}

void PlatformStartGuard::release()
{
    if (!held_)
        return;
    held_ = false;
    qInstallMessageHandler(previous);
    const std::lock_guard<std::mutex> hold(keptLock);
    for (const KeptMessage &message : kept) {
        const QMessageLogContext context(nullptr, 0, nullptr,
                                         message.category.isEmpty() ? nullptr
                                                                    : message.category.constData());
        previous(message.type, context, message.text);
    }
    kept.clear();
}
