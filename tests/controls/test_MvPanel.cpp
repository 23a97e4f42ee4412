// The anchoring panel with the station entry's layout: resizing, the way back to the base,
// centring, renaming, the resize lock, the base taken anew.
#include "ControlsTestSupport.h"
#include "MvPanel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Each test starts from the panel laid out and activated in SetUp. Every child's geometry at that
// point is kept in Base for comparing after resizes.
class PanelTest : public TControlsTest {
protected:
    // The station entry frame's children at its design size, with its settings: nothing is
    // stretched in height; bWybierz keeps its width pinned right; the edits stretch in width;
    // the labels keep their width, pinned to the bottom.
    void SetUp() override
    {
        TControlsTest::SetUp();
        Window.resize(700, 400);
        Panel = new TMvPanel(&Window);
        Panel->setObjectName(QStringLiteral("pKontrolki"));
        Panel->setGeometry(2, 2, 347, 130);
        Label(QStringLiteral("LNumer"), QRect(9, 2, 35, 13));
        Edit(QStringLiteral("NENumer"), QRect(9, 17, 121, 21));
        auto *button = new QPushButton(QStringLiteral("Wybierz"), Panel);
        button->setObjectName(QStringLiteral("bWybierz"));
        button->setGeometry(262, 13, 75, 25);
        Label(QStringLiteral("LNazwa"), QRect(9, 45, 36, 13));
        Edit(QStringLiteral("ENazwa"), QRect(9, 60, 328, 24));
        Label(QStringLiteral("LCzynnosci"), QRect(9, 88, 52, 13));
        Edit(QStringLiteral("ECzynnosci"), QRect(9, 104, 99, 21));
        Label(QStringLiteral("LStPrzejsciaNazwa"), QRect(119, 89, 79, 13));
        Edit(QStringLiteral("EStPrzejsciaNazwa"), QRect(119, 104, 159, 21));
        Label(QStringLiteral("LStPrzejsciaKm"), QRect(289, 89, 18, 13));
        Edit(QStringLiteral("EStPrzejsciaKm"), QRect(289, 104, 48, 21));

        // The settings go into the panel's items before SetActive, which takes the base of every
        // child as the panel stands then.
        TControlDataItems &data = Panel->ControlsData();
        TControlDataItem *b = data.Add(QStringLiteral("bWybierz"));
        b->SetResizeOnWidth(false);
        b->SetAnchorHorizontal(TAnchorHorizontal::ahRight);
        // The edits keep the item defaults: stretched in width and anchored left.
        for (const QString &name : Edits)
            data.Add(name);
        for (const QString &name : Labels) {
            TControlDataItem *item = data.Add(name);
            item->SetResizeOnWidth(false);
            item->SetAnchorVertical(TAnchorVertical::avBottom);
        }
        // Heights are never stretched, so every child keeps its height in every resize.
        for (int i = 0; i < data.Count(); ++i)
            data.Items(i)->SetResizeOnHeight(false);
        Panel->show();
        Panel->SetActive(true);
        // Base holds the geometries after activation, keyed by object name, and ExpectAtBase
        // compares against it.
        for (QWidget *w : Panel->findChildren<QWidget *>())
            Base[w->objectName()] = w->geometry();
    }

    void Label(const QString &AName, const QRect &ARect)
    {
        auto *l = new QLabel(AName, Panel);
        l->setObjectName(AName);
        l->setGeometry(ARect);
        Labels << AName;
    }

    void Edit(const QString &AName, const QRect &ARect)
    {
        auto *e = new QLineEdit(Panel);
        e->setObjectName(AName);
        e->setGeometry(ARect);
        Edits << AName;
    }

    QRect At(const char *AName) const
    {
        return Panel->findChild<QWidget *>(QString::fromLatin1(AName))->geometry();
    }

    void ExpectAtBase()
    {
        for (QWidget *w : Panel->findChildren<QWidget *>())
            EXPECT_EQ(w->geometry(), Base.value(w->objectName())) << w->objectName().toStdString();
    }

    TMvPanel *Panel = nullptr;
    QStringList Labels, Edits;
    QHash<QString, QRect> Base;
};

TEST_F(PanelTest, ActivationTakesTheBaseAndKeepsEverySetting)
{
    // The base size is the panel's size at activation, 347 by 130.
    EXPECT_EQ(Panel->BaseWidth(), 347);
    EXPECT_EQ(Panel->BaseHeight(), 130);
    // There are eleven items: the button, five edits and five labels.
    EXPECT_EQ(Panel->ControlsData().Count(), 11);
    const TControlDataItem *b = Panel->ControlsData().Find(QStringLiteral("bWybierz"));
    ASSERT_TRUE(b);
    EXPECT_FALSE(b->ResizeOnWidth());
    EXPECT_EQ(b->AnchorHorizontal(), TAnchorHorizontal::ahRight);
    EXPECT_EQ(b->Control()->objectName(), QStringLiteral("bWybierz"));
    // BaseRight is the button's right edge at the base, 262 + 75 = 337.
    EXPECT_EQ(b->BaseRight(), 337);
    EXPECT_EQ(b->DisplayName(), QStringLiteral("QPushButton - bWybierz"));
    // Items are sorted by display name, so the first is the alphabetically first label.
    EXPECT_EQ(Panel->ControlsData().Items(0)->DisplayName(), QStringLiteral("QLabel - LCzynnosci")) << "sorted";
}

TEST_F(PanelTest, WideningMovesAndStretchesByTheScaledBase)
{
    Panel->resize(447, 160);
    // bWybierz: right edge at R(337 * 447 / 347) = 434, width 75 kept; top R(13 * 160 / 130).
    EXPECT_EQ(At("bWybierz"), QRect(359, 16, 75, 25));
    // ENazwa: left R(9 * 447 / 347) = 12, right edge follows the scaled base right edge.
    EXPECT_EQ(At("ENazwa"), QRect(12, 74, 422, 24));
    // LNazwa: bottom on the scaled base bottom R(58 * 160 / 130) = 71, size kept.
    EXPECT_EQ(At("LNazwa"), QRect(12, 58, 36, 13));
    // EStPrzejsciaKm: both edges scaled.
    EXPECT_EQ(At("EStPrzejsciaKm"), QRect(372, 128, 62, 21));

    // Back at the base size, every child is at its base again.
    Panel->resize(347, 130);
    ExpectAtBase();
}

TEST_F(PanelTest, ShrinkingAndComingBackRestoresTheBaseExactly)
{
    // Each layout is computed from the base, not from the previous layout, so rounding at the odd
    // sizes in between leaves no drift.
    for (const QSize size : {QSize(200, 100), QSize(351, 131), QSize(1000, 500), QSize(347, 130)})
        Panel->resize(size);
    ExpectAtBase();
}

TEST_F(PanelTest, CentredChildStaysCentredInItsScaledSpan)
{
    auto *c = new QPushButton(Panel);
    c->setObjectName(QStringLiteral("bCentrum"));
    c->setGeometry(100, 40, 60, 20);
    // The new child joins the base only once the pending events are handled.
    QCoreApplication::processEvents(); // the new child joins the base
    TControlDataItem *item = Panel->ControlsData().Find(QStringLiteral("bCentrum"));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->BaseLeft(), 100);
    item->SetResizeOnWidth(false);
    item->SetAnchorHorizontal(TAnchorHorizontal::ahCenter);
    Panel->resize(547, 130);
    // span R(100 * 547 / 347) = 158 .. R(160 * 547 / 347) = 252; the 60 pixels sit in its middle
    EXPECT_EQ(c->geometry(), QRect(175, 40, 60, 20));
}

TEST_F(PanelTest, RenamedChildLosesItsSettingsAtTheNextBase)
{
    QWidget *b = Panel->findChild<QWidget *>(QStringLiteral("bWybierz"));
    // Renaming alone does not change the items. ReadControlsData takes the base anew and finds no
    // item under the new name, so it makes one with the defaults.
    b->setObjectName(QStringLiteral("bInny"));
    Panel->ReadControlsData();
    EXPECT_EQ(Panel->ControlsData().Find(QStringLiteral("bWybierz")), nullptr);
    const TControlDataItem *item = Panel->ControlsData().Find(QStringLiteral("bInny"));
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->ResizeOnWidth());
    EXPECT_EQ(item->AnchorHorizontal(), TAnchorHorizontal::ahLeft);
    // With the defaults the button is scaled on both edges: left R(262 * 447 / 347) = 338 and
    // right 434, so the width is 96. Its top stays 13 because the height did not change.
    Panel->resize(447, 130);
    EXPECT_EQ(b->geometry(), QRect(338, 13, 96, 25)) << "now stretched";
}

TEST_F(PanelTest, LockedResizeMovesNothingAndTheNextLaysOutFromTheSameBase)
{
    // While ControlsCanChange is disabled, a resize moves no child and takes no new base.
    Panel->ControlsCanChange().Disable();
    Panel->resize(447, 160);
    ExpectAtBase();
    Panel->ControlsCanChange().Enable();
    // The one-pixel detour is needed because resizing to the size the panel already has sends no
    // resize event. The result matches WideningMovesAndStretchesByTheScaledBase, so the base was
    // kept.
    Panel->resize(447, 161);
    Panel->resize(447, 160);
    EXPECT_EQ(At("bWybierz"), QRect(359, 16, 75, 25));
    Panel->resize(347, 130);
    ExpectAtBase();
}

TEST_F(PanelTest, DestroyedChildKeepsItsSettingsUntilTheNextBase)
{
    QWidget *km = Panel->findChild<QWidget *>(QStringLiteral("EStPrzejsciaKm"));
    // Deleting the child leaves its item in place with a null Control().
    delete km;
    const TControlDataItem *item = Panel->ControlsData().Find(QStringLiteral("EStPrzejsciaKm"));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->Control(), nullptr);
    Panel->resize(447, 160); // no crash; the others still follow
    EXPECT_EQ(At("bWybierz"), QRect(359, 16, 75, 25));
    // The resize drops the item of the destroyed child.
    EXPECT_EQ(Panel->ControlsData().Find(QStringLiteral("EStPrzejsciaKm")), nullptr);
}

TEST_F(PanelTest, ChangeControlDataNeedsAnItem)
{
    QWidget *b = Panel->findChild<QWidget *>(QStringLiteral("bWybierz"));
    b->setGeometry(250, 13, 87, 25);
    // ChangeControlData takes the child's present geometry as its base, so its left is now 250.
    Panel->ChangeControlData(b);
    EXPECT_EQ(Panel->ControlsData().Find(QStringLiteral("bWybierz"))->BaseLeft(), 250);

    QLabel stray;
    stray.setObjectName(QStringLiteral("LObcy"));
    try {
        // A control with no item under its name throws ERangeError naming it.
        Panel->ChangeControlData(&stray);
        FAIL() << "no exception";
    } catch (const ERangeError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Nie znaleziono kontrolki o nazwie: LObcy"));
    }
}

TEST_F(PanelTest, MovedChildTakesItsSettingsToTheNewPanel)
{
    TMvPanel other(&Window);
    other.setGeometry(0, 200, 347, 130);
    other.show();
    other.SetActive(true);
    QWidget *b = Panel->findChild<QWidget *>(QStringLiteral("bWybierz"));
    // MoveControlFrom reparents the child, keeps it visible and carries its item with the
    // settings.
    other.MoveControlFrom(b);
    EXPECT_EQ(b->parentWidget(), &other);
    EXPECT_TRUE(b->isVisible());
    const TControlDataItem *item = other.ControlsData().Find(QStringLiteral("bWybierz"));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->AnchorHorizontal(), TAnchorHorizontal::ahRight);
    EXPECT_EQ(item->Control(), b);
    // The old panel drops its item only once the pending events are handled.
    QCoreApplication::processEvents();
    EXPECT_EQ(Panel->ControlsData().Find(QStringLiteral("bWybierz")), nullptr);
}

TEST_F(PanelTest, UnnamedChildrenEachGetTheirOwnItem)
{
    auto *a = new QLabel(Panel);
    a->setGeometry(200, 2, 20, 13);
    auto *b = new QLabel(Panel);
    b->setGeometry(230, 2, 20, 13);
    // Children with no name still get one item each: 11 + 2 = 13.
    Panel->ReadControlsData();
    EXPECT_EQ(Panel->ControlsData().Count(), 13);
    // Doubling the width doubles their left edges, 200 to 400 and 230 to 460.
    Panel->resize(694, 130);
    EXPECT_EQ(a->x(), 400);
    EXPECT_EQ(b->x(), 460);
}

TEST(ControlDataItem, RightSideAndAnchorFollowEachOther)
{
    // An item list with no panel is enough to check the item's own rules.
    TControlDataItems items(nullptr);
    TControlDataItem *item = items.Add(QStringLiteral("x"));
    // ToRightSide true sets the anchor to the right, while false leaves the anchor as it is.
    item->SetToRightSide(true);
    EXPECT_EQ(item->AnchorHorizontal(), TAnchorHorizontal::ahRight);
    item->SetToRightSide(false);
    EXPECT_EQ(item->AnchorHorizontal(), TAnchorHorizontal::ahRight) << "false changes nothing else";
    // Any other anchor makes ToRightSide false, and the right anchor makes it true again.
    item->SetAnchorHorizontal(TAnchorHorizontal::ahCenter);
    EXPECT_FALSE(item->ToRightSide());
    item->SetAnchorHorizontal(TAnchorHorizontal::ahRight);
    EXPECT_TRUE(item->ToRightSide());
    items.Add(QString());
    // The nameless second item shows as "Control0001".
    EXPECT_EQ(items.Items(1)->DisplayName(), QStringLiteral("Control0001"));
    EXPECT_EQ(items.Find(QStringLiteral("X")), nullptr) << "names match with case";
}

} // namespace
