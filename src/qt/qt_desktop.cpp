#include "qt/qt_desktop.h"

#include "qt/qt_picture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QVariantMap>

#include <cstdlib>
#include <utility>

#ifndef SCALEWICK_PROGRAM_TO_LAUNCHER
#define SCALEWICK_PROGRAM_TO_LAUNCHER "../../bin/scalewick"
#endif

namespace {

// A picture as the Notifications interface carries it: width, height,
// bytes a row, alpha, bits a sample, samples a pixel, the bytes.
struct ImageData {
    int width = 0;
    int height = 0;
    int rowStride = 0;
    bool hasAlpha = true;
    int bitsPerSample = 8;
    int channels = 4;
    QByteArray bytes;
};

QDBusArgument& operator<<(QDBusArgument& arg, const ImageData& image)
{
    arg.beginStructure();
    arg << image.width << image.height << image.rowStride << image.hasAlpha << image.bitsPerSample
        << image.channels << image.bytes;
    arg.endStructure();
    return arg;
}

const QDBusArgument& operator>>(const QDBusArgument& arg, ImageData& image)
{
    arg.beginStructure();
    arg >> image.width >> image.height >> image.rowStride >> image.hasAlpha >>
        image.bitsPerSample >> image.channels >> image.bytes;
    arg.endStructure();
    return arg;
}

} // namespace

Q_DECLARE_METATYPE(ImageData)

namespace tk::qt {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

QVariant imageHint(const Picture* picture)
{
    const QtPictureData* data = qtData(picture);
    if (!data || data->image().isNull())
        return {};
    const QImage rgba = data->image().convertToFormat(QImage::Format_RGBA8888);
    ImageData image;
    image.width = rgba.width();
    image.height = rgba.height();
    image.rowStride = static_cast<int>(rgba.bytesPerLine());
    image.bytes = QByteArray(reinterpret_cast<const char*>(rgba.constBits()),
                             static_cast<qsizetype>(rgba.sizeInBytes()));
    return QVariant::fromValue(image);
}

uchar urgencyByte(Urgency u)
{
    switch (u) {
    case Urgency::Low: return 0;
    case Urgency::Normal: return 1;
    case Urgency::Critical: return 2;
    }
    return 1;
}

} // namespace

QtDesktop::QtDesktop()
{
    qDBusRegisterMetaType<ImageData>();
    if (qGuiApp)
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState state) {
                    if (state == Qt::ApplicationActive)
                        withdrawCall();
                });
}

void QtDesktop::withdrawCall()
{
    ++m_generation;
    if (!m_onBus || m_lastId == 0)
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                       QStringLiteral("CloseNotification"));
    call << m_lastId;
    QDBusConnection::sessionBus().asyncCall(call);
    m_lastId = 0;
}

bool QtDesktop::programActive() const
{
    return QApplication::activeWindow() != nullptr;
}

bool QtDesktop::joinBus()
{
    if (m_triedBus)
        return m_onBus;
    m_triedBus = true;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    // The service's answers to our calls, from whichever process serves
    // the name now.
    bus.connect(QString(), kPath, kInterface, QStringLiteral("ActivationToken"), this,
                SLOT(activationToken(quint32, QString)));
    bus.connect(QString(), kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                SLOT(actionInvoked(quint32, QString)));
    bus.connect(QString(), kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                SLOT(notificationClosed(quint32, quint32)));
    m_onBus = true;
    return true;
}

void QtDesktop::notify(const Notification& n)
{
    if (!joinBus())
        return;
    // The service says first whether it reads the body as markup: then the
    // pet's text (its name may hold < and &) is escaped, so that it shows
    // as written. Asked at every call, since another service may have
    // taken the name since the last.
    QDBusMessage ask = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                      QStringLiteral("GetCapabilities"));
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(ask), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, n, generation = m_generation](QDBusPendingCallWatcher* w) {
                const QDBusPendingReply<QStringList> reply = *w;
                w->deleteLater();
                // The user came back meanwhile: the call is not needed.
                if (generation != m_generation)
                    return;
                const bool markup =
                    !reply.isError() && reply.value().contains(QStringLiteral("body-markup"));
                sendCall(n, markup);
            });
}

void QtDesktop::sendCall(const Notification& n, bool bodyMarkup)
{
    QVariantMap hints;
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue(urgencyByte(n.urgency)));
    hints.insert(QStringLiteral("desktop-entry"), QGuiApplication::desktopFileName());
    if (n.silent)
        hints.insert(QStringLiteral("suppress-sound"), true);
    if (const QVariant image = imageHint(n.image); image.isValid())
        hints.insert(QStringLiteral("image-data"), image);

    QString body = QString::fromStdString(n.body);
    // Only the three characters that markup gives a meaning to are
    // escaped, as every markup server reads &amp;, &lt; and &gt;.
    if (bodyMarkup)
        body.replace(QLatin1Char('&'), QLatin1String("&amp;"))
            .replace(QLatin1Char('<'), QLatin1String("&lt;"))
            .replace(QLatin1Char('>'), QLatin1String("&gt;"));
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    // The default action ("default") is what a click on the notification
    // does; its label shows where the server lists actions.
    call << QStringLiteral("Scalewick") << m_lastId << QStringLiteral("scalewick")
         << QString::fromStdString(n.summary) << body
         << QStringList{QStringLiteral("default"), QStringLiteral("Show the dragon")} << hints
         << qint32(-1);
    // No answer is waited for: a missing or broken service costs nothing
    // but the call.
    auto* watcher =
        new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        const QDBusPendingReply<quint32> reply = *w;
        if (!reply.isError())
            m_lastId = reply.value();
        w->deleteLater();
    });
}

// A service that knows Wayland's activation sends a token just before the
// action; the compositor lets the window that shows it take the focus.
// Qt's Wayland shell reads it from XDG_ACTIVATION_TOKEN (and unsets it)
// when the window asks to be activated.
void QtDesktop::activationToken(quint32 id, const QString& token)
{
    if (id != 0 && id == m_lastId)
        m_token = token;
}

void QtDesktop::actionInvoked(quint32 id, const QString& action)
{
    const QString token = std::exchange(m_token, QString());
    if (id == 0 || id != m_lastId || action != QLatin1String("default"))
        return;
    if (!token.isEmpty() && QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        qputenv("XDG_ACTIVATION_TOKEN", token.toUtf8());
    if (onActivated)
        onActivated();
}

void QtDesktop::notificationClosed(quint32 id, quint32)
{
    // A closed one is not replaced by the next call: that starts anew.
    if (id == m_lastId)
        m_lastId = 0;
}

std::string QtDesktop::launcher() const
{
    const QFileInfo file(QDir(QCoreApplication::applicationDirPath())
                             .filePath(QStringLiteral(SCALEWICK_PROGRAM_TO_LAUNCHER)));
    if (!file.isFile() || !file.isExecutable())
        return {};
    return file.canonicalFilePath().toStdString();
}

std::string QtDesktop::configHome() const
{
    // A relative XDG_CONFIG_HOME is to be ignored, as the base directory
    // rules say.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && config[0] == '/')
        return config;
    const char* home = std::getenv("HOME");
    if (home && *home)
        return std::string(home) + "/.config";
    return {};
}

} // namespace tk::qt
