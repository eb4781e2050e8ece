// The desktop around the Qt windows: whether one of them is active, the
// pet's calls through the desktop's notification service (the freedesktop
// Notifications interface on the session bus), and where the program is
// installed and the user's configuration lies, for the start with the
// desktop. The bus is joined at the first call only; where there is no
// bus or no service, a call goes nowhere and nobody is told. A call still
// shown when the user comes back to the program is withdrawn. The pet's
// words are plain text, escaped for a service that reads markup.
#pragma once

#include "toolkit/desktop.h"

#include <QObject>
#include <QString>

namespace tk::qt {

class QtDesktop : public QObject, public Desktop {
    Q_OBJECT
public:
    QtDesktop();

    bool programActive() const override;
    void notify(const Notification& n) override;
    std::string launcher() const override;
    std::string configHome() const override;

    // The id the service gave the last call (0 before an answer).
    quint32 lastId() const { return m_lastId; }

private slots:
    void activationToken(quint32 id, const QString& token);
    void actionInvoked(quint32 id, const QString& action);
    void notificationClosed(quint32 id, quint32 reason);

private:
    bool joinBus();
    // The user came to the program: the call that is still shown has
    // done its work and is withdrawn.
    void withdrawCall();
    // Makes the call, its body escaped where the service reads markup.
    void sendCall(const Notification& n, bool bodyMarkup);

    bool m_triedBus = false;
    // Counts the user's returns: a call asked for before one is not made.
    unsigned m_generation = 0;
    bool m_onBus = false;
    quint32 m_lastId = 0;
    QString m_token; // the service's leave to take the focus (Wayland)
};

} // namespace tk::qt
