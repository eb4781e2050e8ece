// Every word whole, at whatever scale the test runs (ctest runs these at
// 1, 1.5 and 2): every message and input box shows all its text and its
// whole caption (the texts are the ones the program really asks, collected
// from the headless program in the states that raise them), and every help
// topic shows every line of its text in its own box.
#include "qt_test_support.h"
#include "text_fit.h"
#include "window_pictures.h"

#include "help/help_topics.h"
#include "help/topic_window.h"
#include "support/headless_app.h"

#include <QFontMetrics>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using testing_support::HeadlessApp;

struct BoxTexts {
    std::vector<std::string> messages, prompts;
    void take(const HeadlessApp& app)
    {
        const auto& m = app.toolkit.messages();
        const auto& p = app.toolkit.inputPrompts();
        for (const std::string& t : m)
            if (std::find(messages.begin(), messages.end(), t) == messages.end())
                messages.push_back(t);
        for (const std::string& t : p)
            if (std::find(prompts.begin(), prompts.end(), t) == prompts.end())
                prompts.push_back(t);
    }
};

BoxTexts everyBoxText()
{
    BoxTexts texts;
    {
        // A poorly pet and a thriving one: every line Status can show,
        // then About, and a frequency out of range.
        for (const testing_support::Needs needs : {testing_support::Needs{2000, 2000, 100, 100},
                                                   testing_support::Needs{900, 900, 2000, 2000},
                                                   testing_support::Needs{100, 100, 2000, 2000},
                                                   testing_support::Needs{100, 100, 3000, 3000}}) {
            HeadlessApp app;
            app.startSaved(40, needs);
            app.main().statusCommand();
            app.main().aboutCommand();
            app.toolkit.answerInput("0");
            app.main().frequencyCommand();
            texts.take(app);
        }
    }
    {
        // A "dragon.dat" that is a folder: the first run's prompt, the
        // dragon that can't be saved, and New's advice.
        HeadlessApp app;
        std::filesystem::create_directory(app.folder.path() / "dragon.dat");
        app.start("Rex");
        app.toolkit.answerInput("Max");
        app.main().newCommand();
        texts.take(app);
    }
    // The longest path a box names: the autostart entry of a home folder
    // with a long user name, one word that no line break can split.
    texts.messages.push_back(
        "Scalewick could not write \"/home/a.very.long.user.name/.config/autostart/"
        "io.github.scalewick.scalewick.desktop\".");
    return texts;
}

// The caption in a bold title font, beside a window icon and three
// buttons of about a title bar's height each.
int captionRoom(const QWidget* box)
{
    const QFontMetrics metrics(box->font());
    return metrics.horizontalAdvance(box->windowTitle()) * 3 / 2 + 4 * metrics.height() * 2;
}

struct Seen {
    std::string cut, differs;
    int width = 0, room = 0;
    bool insideBox = false;
};

// With SCALEWICK_TEST_SHOTS naming a folder, each window looked at is
// also kept there as a picture, for a person to look over.
void keepShot(QWidget* window, const std::string& name)
{
    const QString folder = qEnvironmentVariable("SCALEWICK_TEST_SHOTS");
    if (folder.isEmpty())
        return;
    const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
    window->grab().save(folder + QLatin1Char('/') + QString::fromStdString(name) +
                        QStringLiteral("@") + scale + QStringLiteral("x.png"));
}

// Each box's picture is kept as "box-", the first words of its text and
// a check sum of the whole text, which tells apart texts that start alike.
std::string pictureName(const QDialog* box, const QLabel* label)
{
    std::string name = "box-";
    const QString text = box->windowTitle() + (label ? label->text() : QString());
    for (const QChar c : text.mid(box->windowTitle().size(), 24))
        name += c.isLetterOrNumber() && c.unicode() < 128 ? c.toLower().toLatin1() : '_';
    std::uint32_t sum = 2166136261u;
    for (const QChar c : text)
        sum = (sum ^ c.unicode()) * 16777619u;
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(sum));
    return name + "-" + hex;
}

Seen look(QDialog* box, const QLabel* label)
{
    const std::string name = pictureName(box, label);
    keepShot(box, name);
    Seen seen;
    seen.differs = qt_test::differsFromReference(box->grab().toImage(), name);
    seen.width = box->width();
    seen.room = captionRoom(box);
    if (!label) {
        seen.cut = "no label";
        return seen;
    }
    seen.cut = qt_test::cutText(*label);
    seen.insideBox = box->rect().contains(QRect(label->mapTo(box, QPoint(0, 0)), label->size()));
    return seen;
}

TEST(QtWholeText, EveryBoxShowsItsWholeTextAndCaption)
{
    const BoxTexts texts = everyBoxText();
    // Each kind of box is met: Status, About, New's advice, the failed
    // save, "Invalid Number"; the name and frequency prompts.
    ASSERT_GE(texts.messages.size(), 9u);
    ASSERT_GE(texts.prompts.size(), 2u);
    const auto check = [](const std::string& text, const Seen& seen) {
        SCOPED_TRACE("box \"" + text + "\" at scale " + qt_test::scaleName());
        EXPECT_EQ(seen.cut, "");
        EXPECT_TRUE(seen.insideBox);
        EXPECT_GE(seen.width, seen.room);
        EXPECT_EQ(seen.differs, "");
    };
    for (const std::string& text : texts.messages) {
        Seen seen;
        qt_test::whenUp<QMessageBox>([&seen](QMessageBox* box) {
            QTimer::singleShot(50, box, [&seen, box] {
                seen = look(box, box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")));
                box->accept();
            });
        });
        qt_test::toolkit().messageBox(text);
        check(text, seen);
    }
    for (const std::string& text : texts.prompts) {
        Seen seen;
        qt_test::whenUp<QInputDialog>([&seen](QInputDialog* box) {
            QTimer::singleShot(50, box, [&seen, box] {
                seen = look(box, box->findChild<QLabel*>());
                box->reject();
            });
        });
        qt_test::toolkit().inputBox(text);
        check(text, seen);
    }
}

TEST(QtWholeText, EveryHelpTopicShowsEveryLineOfItsText)
{
    help::TopicWindow topic(qt_test::toolkit());
    for (std::size_t i = 0; i < help::topics().size(); ++i) {
        SCOPED_TRACE("topic " + std::string(help::topics()[i].name) + " at scale " +
                     qt_test::scaleName());
        topic.fill(i);
        topic.window().show();
        for (const char* name : {"Label1", "Label2"}) {
            auto* label = qobject_cast<QLabel*>(tk::qt::QtToolkit::widgetOf(topic.control(name)));
            ASSERT_NE(label, nullptr) << name;
            ASSERT_TRUE(qt_test::waitUntil([label] { return label->isVisible(); }));
            EXPECT_EQ(qt_test::cutText(*label), "") << name;
        }
        keepShot(tk::qt::QtToolkit::widgetOf(topic.window()), "topic" + std::to_string(i + 1));
    }
}

} // namespace
