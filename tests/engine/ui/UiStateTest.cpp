/*
 * Drives the Ui state objects directly and checks what they store and which signals they raise.
 * Calls that stand for the player, such as Click, Flip, Edit, Move and Activate, must pass a gate
 * on the shown and interactable flags. Calls from game logic, such as SetOn, SetText and SetValue,
 * change the state without raising the player's signals. The tests count emissions through lambdas
 * connected to the objects and compare right after the call, so they rely on signals being
 * delivered at once, with no event loop running.
 */
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiList.h"
#include "engine/ui/UiPicture.h"
#include "engine/ui/UiTextField.h"
#include "engine/ui/UiToggle.h"
#include "engine/ui/UiTween.h"
#include "engine/ui/UiValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace Pellucor;

namespace {

/// Counts a signal's emissions.
template <class Sender, class Signal>
int* Count(Sender& sender, Signal signal)
{
    // The counter is on the heap because the lambdas outlive this call. The sender's destroyed
    // signal frees it, so the returned pointer must not be read once the sender is gone.
    auto* count = new int(0);
    QObject::connect(&sender, signal, &sender, [count] { ++*count; });
    QObject::connect(&sender, &QObject::destroyed, [count] { delete count; });
    return count;
}

// One combination of the two flags with the outcome expected from it; accepted is true only in the
// row where both flags are true.
struct Gate
{
    const char* name;
    bool shown;
    bool interactable;
    bool accepted;
};
const Gate kGates[] = {
    {"shown and interactable", true, true, true},
    {"hidden", false, true, false},
    {"not interactable", true, false, false},
    {"hidden and not interactable", false, false, false},
};

} // namespace

TEST(UiInput, IsIgnoredUnlessTheControlIsShownAndInteractable)
{
    for (const Gate& gate : kGates) {
        SCOPED_TRACE(gate.name);
        UiButton button(gate.shown);
        button.SetInteractable(gate.interactable);
        int clicks = 0;
        QObject::connect(&button, &UiButton::clicked, [&] { ++clicks; });
        button.Click();
        EXPECT_EQ(clicks, gate.accepted ? 1 : 0);

        UiToggle toggle(gate.shown);
        toggle.SetInteractable(gate.interactable);
        int flips = 0;
        // Flipping on adds 1 and flipping off adds 100, so a total of 1 shows both that the signal
        // came once and that it carried true.
        QObject::connect(&toggle, &UiToggle::toggled, [&](bool on) { flips += on ? 1 : 100; });
        toggle.Flip(true);
        EXPECT_EQ(flips, gate.accepted ? 1 : 0);
        EXPECT_EQ(toggle.On(), gate.accepted);

        UiTextField field(gate.shown);
        field.SetInteractable(gate.interactable);
        EXPECT_EQ(field.Edit("typed"), gate.accepted);
        EXPECT_EQ(field.Text(), gate.accepted ? QString("typed") : QString());

        UiValue power(gate.shown);
        power.SetInteractable(gate.interactable);
        int moves = 0;
        QObject::connect(&power, &UiValue::moved, [&] { ++moves; });
        power.Move(0.5);
        EXPECT_EQ(moves, gate.accepted ? 1 : 0);
        // A refused move leaves the starting value of 0. The number 0.5 is exact in binary, so a
        // plain comparison is enough.
        EXPECT_EQ(power.Value(), gate.accepted ? 0.5 : 0.0);

        UiList list;
        list.SetShown(gate.shown);
        list.SetInteractable(gate.interactable);
        // The row makes index 0 valid, so that only the gate can stop the activation below.
        list.Append({{"name", "row"}});
        int activations = 0;
        QObject::connect(&list, &UiList::activated, [&] { ++activations; });
        list.Activate(0, "open");
        EXPECT_EQ(activations, gate.accepted ? 1 : 0);
    }
}

TEST(UiInput, LogicWritesDoNotLookLikePlayerInput)
{
    UiToggle toggle;
    UiTextField field;
    UiValue value;
    // One counter serves the player signals of all three controls, so a logic write that raised
    // any of them would spoil the 0 expected below.
    int news = 0;
    QObject::connect(&toggle, &UiToggle::toggled, [&] { ++news; });
    QObject::connect(&field, &UiTextField::edited, [&] { ++news; });
    QObject::connect(&value, &UiValue::moved, [&] { ++news; });
    // onChanged is counted apart from toggled because it must report logic writes too: the first
    // SetOn(true) brings it to 1 and the repeat leaves it there.
    int* onChanged = Count(toggle, &UiToggle::onChanged);
    toggle.SetOn(true);
    field.SetText(std::string_view("from logic"));
    value.SetValue(0.25);
    EXPECT_EQ(news, 0);
    EXPECT_EQ(*onChanged, 1);
    toggle.SetOn(true);
    EXPECT_EQ(*onChanged, 1) << "an unchanged value sends no news";
}

TEST(UiTextField, RefusesAnEditLongerThanItsLimitWholeAndKeepsTheOldText)
{
    UiTextField field;
    // The limit is inclusive: five characters are taken, and a sixth makes Edit return false.
    field.SetMaxLength(5);
    ASSERT_TRUE(field.Edit("12345"));
    EXPECT_FALSE(field.Edit("123456"));
    EXPECT_EQ(field.Text(), QString("12345"));
    int submits = 0;
    QObject::connect(&field, &UiTextField::submitted, [&] { ++submits; });
    field.Submit();
    EXPECT_EQ(submits, 1);
}

TEST(UiValue, KeepsItsValueInsideTheRange)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Each row gives a range, the value written, and the value and fraction to read back. Bounds
    // of 10 and 2 become 2 to 10, so 6 lies at (6 - 2) / (10 - 2) = 0.5. In the empty range 3 to
    // 3, the 9 is pulled to 3 and the fraction must be 0 instead of a division by zero.
    struct Case
    {
        const char* name;
        double min, max, set, expected, fraction;
    } cases[] = {
        {"inside", 0, 1, 0.25, 0.25, 0.25},
        {"below", 0, 1, -3, 0, 0},
        {"above", 0, 1, 7, 1, 1},
        {"infinite", 0, 1, inf, 1, 1},
        {"NaN is refused", 0, 1, nan, 0, 0},
        {"reversed bounds are swapped", 10, 2, 6, 6, 0.5},
        {"empty range", 3, 3, 9, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiValue value;
        value.SetRange(c.min, c.max);
        value.SetValue(c.set);
        EXPECT_EQ(value.Value(), c.expected);
        EXPECT_DOUBLE_EQ(value.Fraction(), c.fraction);
        // NaN compares false with both bounds, so it needs a refusal of its own; this checks the
        // drag path after SetValue has been checked above.
        value.Move(nan);
        EXPECT_EQ(value.Value(), c.expected) << "a NaN drag changes nothing";
    }
    UiValue narrowed;
    narrowed.SetValue(0.8);
    narrowed.SetRange(0, 0.5);
    EXPECT_EQ(narrowed.Value(), 0.5) << "a narrowed range pulls the value in";
    // Starting at -1, outside the range, makes a signal that never came visible. Release must hand
    // over the clamped 0.5 and not the 0.8 first written.
    double releasedAt = -1;
    QObject::connect(&narrowed, &UiValue::released, [&](double v) { releasedAt = v; });
    narrowed.Release();
    EXPECT_EQ(releasedAt, 0.5);
}

TEST(UiPicture, ClampsFillAndOpacity)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        double set, expected;
    } cases[] = {{0.5, 0.5}, {-1, 0}, {2, 1}, {nan, 0}};
    for (const Case& c : cases) {
        // A fresh picture for each case keeps one result from passing as the next. NaN must read
        // back as 0.
        UiPicture picture;
        picture.SetFillAmount(c.set);
        picture.SetOpacity(c.set);
        EXPECT_EQ(picture.FillAmount(), c.expected) << c.set;
        EXPECT_EQ(picture.Opacity(), c.expected) << c.set;
    }
}

TEST(UiLabel, FormatsAndKeepsUtf8)
{
    UiLabel label;
    int* changes = Count(label, &UiLabel::textChanged);
    label.SetText("Will be searching enemy in {}", 3);
    EXPECT_EQ(label.Text(), QString("Will be searching enemy in 3"));
    label.SetText("Ünïcödé 🎱 <b>not bold</b>");
    EXPECT_EQ(label.TextUtf8(), "Ünïcödé 🎱 <b>not bold</b>");
    EXPECT_EQ(*changes, 2);
    // Writing the same text again is not a change, so the count stays at the two made by the
    // different texts above.
    label.SetText("Ünïcödé 🎱 <b>not bold</b>");
    EXPECT_EQ(*changes, 2);
}

TEST(UiList, InsertsAndRemovesRowsWithoutResettingTheOthers)
{
    UiList list;
    int resets = 0, inserts = 0, removes = 0;
    QObject::connect(&list, &QAbstractItemModel::modelReset, [&] { ++resets; });
    QObject::connect(&list, &QAbstractItemModel::rowsInserted, [&] { ++inserts; });
    QObject::connect(&list, &QAbstractItemModel::rowsRemoved, [&] { ++removes; });

    // The rows go from [1, 2] to [0, 1, 2] by the insert at the front. Index 99 is past the end
    // and is taken as the end, giving [0, 1, 2, 3], and removing index 1 leaves [0, 2, 3].
    list.Append({{"n", 1}});
    list.Append({{"n", 2}});
    list.Insert(0, {{"n", 0}});
    list.Insert(99, {{"n", 3}});
    list.RemoveAt(1);
    // Indexes outside the list are ignored without a signal, which is why only one removal is
    // counted and the 42 shows up nowhere.
    list.RemoveAt(-1);
    list.RemoveAt(99);
    list.Update(5, {{"n", 42}});
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(inserts, 4);
    EXPECT_EQ(removes, 1);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Row(0)["n"].toInt(), 0);
    EXPECT_EQ(list.Row(1)["n"].toInt(), 2);
    EXPECT_EQ(list.Row(2)["n"].toInt(), 3);
    EXPECT_TRUE(list.Row(3).isEmpty());

    const QModelIndex first = list.index(0, 0);
    // A view reads rows this way, by model index and role, and a Qt Quick delegate finds the role
    // by its name in roleNames.
    EXPECT_EQ(list.data(first, UiList::RowRole).toMap()["n"].toInt(), 0);
    EXPECT_EQ(list.roleNames().value(UiList::RowRole), QByteArray("row"));

    int activatedRow = -1;
    QObject::connect(&list, &UiList::activated, [&](int row, const QString&) { activatedRow = row; });
    // Three rows are left, at 0 to 2, so 3 is the first index past the end.
    list.Activate(3, "claim");
    EXPECT_EQ(activatedRow, -1) << "a row that is gone cannot be acted on";
    // Replacing all rows is the one operation here that resets the model.
    list.SetRows({});
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(list.Count(), 0);
}

// Serial counts starts from the beginning: Restart("in") makes it 1, pausing and playing the same
// tween keeps 1, Play("out") makes it 2 and Restart("out") 3. The id, the playing flag and the
// serial stay readable, so a view need not have been there when the call was made.
TEST(UiTween, KeepsTheRequestSoALateViewCanShowIt)
{
    UiTween tween;
    tween.Restart("in");
    EXPECT_EQ(tween.TweenId(), QString("in"));
    EXPECT_TRUE(tween.Playing());
    EXPECT_EQ(tween.Serial(), 1);

    tween.Pause();
    EXPECT_FALSE(tween.Playing());
    tween.Play("in");
    EXPECT_TRUE(tween.Playing());
    EXPECT_EQ(tween.Serial(), 1) << "playing the paused tween resumes it";

    tween.Play("out");
    EXPECT_EQ(tween.TweenId(), QString("out"));
    EXPECT_EQ(tween.Serial(), 2) << "playing another tween starts it from the beginning";

    tween.Restart("out");
    EXPECT_EQ(tween.Serial(), 3) << "a restart always plays from the start";
}
