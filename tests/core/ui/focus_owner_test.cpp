// The rules of where the keys go, on small pages of plain Qt Quick items in a window of their
// own: the keyboard's use follows the last press, a page brought by the keyboard gives the keys
// to its first control (a field takes them however the page came), a control that goes leaves
// them with its page's first control, a list's row in view is the one Tab reaches, the popups
// are told apart from the pages, and the members of the QML types the rules read exist.
#include "core/ui/focus_owner.h"
#include "core/ui/keyboard_focus.h"
#include "core/ui/quick_types.h"
#include "support/table_cases.h"

#include <QMetaObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace {

// A page: a header button, a first control (a button, or a field), a button that can go, a list
// of 30 rows of 40 px, each with a button, in 200 px, and a popup holding a button.
constexpr char pageSource[] = R"(
import QtQuick
import QtQuick.Templates as T
import Kavro.Core
Item {
    id: page
    property bool fieldFirst: false
    width: 400
    height: 600
    focus: true
    Rectangle { objectName: "header"; activeFocusOnTab: true; width: 40; height: 40 }
    Rectangle { objectName: "first"; y: 50; activeFocusOnTab: true; width: 40; height: 40; visible: !page.fieldFirst }
    TextInput { objectName: "field"; y: 50; width: 100; height: 40; visible: page.fieldFirst }
    Rectangle { objectName: "leaving"; y: 100; activeFocusOnTab: true; width: 40; height: 40 }
    ListView {
        objectName: "list"
        y: 150
        width: 200
        height: 200
        clip: true
        model: 30
        delegate: Item {
            required property int index
            objectName: "row" + index
            width: 200
            height: 40
            Rectangle { objectName: "stop"; activeFocusOnTab: true; width: 30; height: 30 }
        }
    }
    T.Popup {
        objectName: "popup"
        parent: page
        T.Button { objectName: "inPopup" }
    }
}
)";

class FocusOwnerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FocusOwner::instance()->startAfresh();
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine);
        component.setData(pageSource, QUrl());
        ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
        page.reset(qobject_cast<QQuickItem *>(component.create()));
        ASSERT_TRUE(page);
        window.resize(400, 600);
        page->setParentItem(window.contentItem());
        window.show();
        window.requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(QuickTypes::learnFrom(&engine));
    }

    void TearDown() override
    {
        page.reset();
        FocusOwner::instance()->startAfresh();
    }

    QQuickItem *part(const char *name) const { return page->findChild<QQuickItem *>(QString::fromLatin1(name)); }

    void declareFirst(QQuickItem *control)
    {
        auto *declared = qobject_cast<PageFocus *>(qmlAttachedPropertiesObject<PageFocus>(page.get(), true));
        ASSERT_TRUE(declared);
        declared->setFirstControl(control);
    }

    void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(&window, key, modifiers);
    }

    void clickBackground() { QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, QPoint(390, 590)); }

    QQuickItem *focused() const { return window.activeFocusItem(); }

    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> page;
};

TEST_F(FocusOwnerTest, TheKeyboardIsInUseFromAKeyUntilThePointerPresses)
{
    FocusOwner *owner = FocusOwner::instance();
    QSignalSpy changes(owner, &FocusOwner::keyboardInUseChanged);
    EXPECT_FALSE(owner->keyboardInUse());
    pressKey(Qt::Key_Shift);
    EXPECT_TRUE(owner->keyboardInUse());
    clickBackground();
    EXPECT_FALSE(owner->keyboardInUse());
    pressKey(Qt::Key_A);
    EXPECT_TRUE(owner->keyboardInUse());
    owner->startAfresh();
    EXPECT_FALSE(owner->keyboardInUse());
    EXPECT_EQ(changes.count(), 4);
}

struct FirstControlCase
{
    const char *name;
    bool keyboard;
    bool fieldFirst;
    // The part that holds the keys once the page is shown: the first control, or the page.
    bool firstHoldsKeys;
};

std::ostream &operator<<(std::ostream &out, const FirstControlCase &c)
{
    return out << c.name;
}

class FirstControlTest : public FocusOwnerTest, public ::testing::WithParamInterface<FirstControlCase>
{};

TEST_P(FirstControlTest, ANewPageGivesTheKeysByTheOneRule)
{
    const FirstControlCase c = GetParam();
    page->setProperty("fieldFirst", c.fieldFirst);
    QQuickItem *first = part(c.fieldFirst ? "field" : "first");
    declareFirst(first);
    if (c.keyboard)
        pressKey(Qt::Key_Shift);
    else
        clickBackground();
    FocusOwner::instance()->routeShown(page.get(), true);
    EXPECT_EQ(focused(), c.firstHoldsKeys ? first : page.get());
    if (!c.firstHoldsKeys) {
        // The page holds the keys: the next Tab goes to its first control.
        pressKey(Qt::Key_Tab);
        EXPECT_EQ(focused(), first);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FirstControlTest,
                         ::testing::Values(FirstControlCase{"brought_by_the_keyboard", true, false, true},
                                           FirstControlCase{"brought_by_the_pointer", false, false, false},
                                           FirstControlCase{"a_field_by_the_keyboard", true, true, true},
                                           FirstControlCase{"a_field_by_the_pointer", false, true, true}),
                         testsupport::CaseName());

TEST_F(FocusOwnerTest, AFirstControlThatCannotTakeTheKeysYetTakesThemWhenItCan)
{
    QQuickItem *first = part("first");
    first->setVisible(false);
    declareFirst(first);
    pressKey(Qt::Key_Shift);
    FocusOwner::instance()->routeShown(page.get(), true);
    EXPECT_EQ(focused(), page.get());
    first->setVisible(true);
    EXPECT_EQ(focused(), first);
}

TEST_F(FocusOwnerTest, AFocusedControlThatGoesLeavesTheKeysToItsPagesFirstControl)
{
    QQuickItem *first = part("first");
    QQuickItem *leaving = part("leaving");
    declareFirst(first);
    FocusOwner::instance()->routeShown(page.get(), true);
    pressKey(Qt::Key_Shift);
    leaving->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_EQ(focused(), leaving);
    leaving->setEnabled(false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return focused() == first; }, 5000)) << focused();
}

TEST_F(FocusOwnerTest, TheRowInViewIsTheFirstWhoseStartIsInViewOrTheLastForBacktab)
{
    auto *list = part("list");
    // Rows 0 to 29 of 40 px; scrolled by 100 px, row 2 is cut by the top edge and row 3 is the
    // first whole one; rows 3 to 7 lie in view, row 7 is the last.
    list->setProperty("contentY", 100);
    QTest::qWait(0);
    QCoreApplication::processEvents();
    const FocusOwner *owner = FocusOwner::instance();
    QQuickItem *forwards = owner->stopInView(list, false);
    QQuickItem *backwards = owner->stopInView(list, true);
    ASSERT_TRUE(forwards);
    ASSERT_TRUE(backwards);
    EXPECT_EQ(forwards->parentItem()->objectName(), QStringLiteral("row3"));
    EXPECT_EQ(backwards->parentItem()->objectName(), QStringLiteral("row7"));
    EXPECT_TRUE(FocusOwner::partlyInView(list, forwards->parentItem()));
    // A list that holds the keys itself (as when its focused row went far out of view) gives Tab
    // to that row, and Backtab to the last one.
    pressKey(Qt::Key_Shift);
    KeyboardFocus::takeByClick(list);
    ASSERT_EQ(focused(), list);
    pressKey(Qt::Key_Tab);
    EXPECT_EQ(focused(), forwards);
    KeyboardFocus::takeByClick(list);
    pressKey(Qt::Key_Backtab);
    EXPECT_EQ(focused(), backwards);
}

TEST_F(FocusOwnerTest, APopupIsToldApartFromThePageAndHoldsTheKeys)
{
    QObject *popup = page->findChild<QObject *>(QStringLiteral("popup"));
    ASSERT_TRUE(popup);
    EXPECT_TRUE(QuickTypes::isPopup(popup));
    EXPECT_FALSE(QuickTypes::isMenu(popup));
    EXPECT_FALSE(QuickTypes::isPopup(page.get()));
    EXPECT_TRUE(QuickTypes::isList(part("list")));
    EXPECT_TRUE(QuickTypes::isFlickable(part("list")));
    EXPECT_FALSE(QuickTypes::isList(part("first")));
    QMetaObject::invokeMethod(popup, "open");
    QQuickItem *inPopup = part("inPopup");
    ASSERT_TRUE(inPopup);
    EXPECT_EQ(QuickTypes::popupOf(inPopup), popup);
    EXPECT_EQ(QuickTypes::popupOf(part("first")), nullptr);
    inPopup->forceActiveFocus();
    ASSERT_EQ(focused(), inPopup);
    // A page shown meanwhile leaves the keys with the popup; what gives the page the keys too.
    FocusOwner::instance()->routeShown(page.get(), true);
    FocusOwner::instance()->give(part("first"));
    EXPECT_EQ(focused(), inPopup);
    QMetaObject::invokeMethod(popup, "close");
}

// The members of the public QML types that the rules read by name are there: a Qt that renamed
// one would fail here, not silently.
TEST_F(FocusOwnerTest, TheMembersTheRulesReadExistOnTheirTypes)
{
    namespace names = QuickTypes::names;
    const QMetaObject *list = part("list")->metaObject();
    for (const char *property :
         {names::contentItem, names::orientation, names::cacheBuffer, names::count, names::currentIndex})
        EXPECT_GE(list->indexOfProperty(property), 0) << property;
    for (const char *signal : {names::contentYChanged, names::contentXChanged})
        EXPECT_GE(list->indexOfSignal(QByteArray(signal).append("()")), 0) << signal;
    QQmlComponent component(&engine);
    component.setData("import QtQuick.Templates as T\nT.Menu {}", QUrl());
    const std::unique_ptr<QObject> menu(component.create());
    ASSERT_TRUE(menu) << component.errorString().toStdString();
    EXPECT_TRUE(QuickTypes::isMenu(menu.get()));
    EXPECT_TRUE(QuickTypes::isPopup(menu.get()));
    const QMetaObject *meta = menu->metaObject();
    for (const char *property :
         {names::count, names::currentIndex, names::parent, names::modal, names::closePolicy, names::contentItem})
        EXPECT_GE(meta->indexOfProperty(property), 0) << property;
    EXPECT_GE(meta->indexOfMethod(QByteArray(names::itemAt).append("(int)")), 0);
}

}  // namespace
