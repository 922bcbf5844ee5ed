// The output strip: the speaker-position menu, which keeps each position
// taken by one output at most.
#include "OutSettingWidget.h"

#include "DeviceData.h"
#include "DeviceGlobals.h"
#include "MenuButtonWidth.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace {

// Unscaled menu sizes. apply_menu_style multiplies each one by the window scale.
constexpr int kMenuMinWidth = 90;
constexpr int kMenuItemPadding = 28;
constexpr int kMenuIndicatorSize = 18;
constexpr int kMenuFontSize = 12;

// %1 minimum width, %2 item padding, %3 indicator size, %4 font size.
const char* const kMenuSheet =
    "QMenu::indicator{width: %3px;height: %3px;}        "
    "QMenu::indicator:checked{image:url(:/TAVRO/resource/png/checked.png);}        "
    "QMenu::indicator:checked:enabled:selected{image:url(:/TAVRO/resource/png/checked_hover.png);}        "
    "QMenu::indicator:checked:disabled{image:url(:/TAVRO/resource/png/checked_disabled.png);}        "
    "QMenu{background-color:#353942;border: 0;padding:0; min-width:%1px;}        "
    "QMenu::item{color: white;font-size:%4px;padding: 2px %2px 2px %2px;margin: 2px 1px;}        "
    "QMenu::item:selected{border:0;background:#04266c;}        "
    "QMenu::item:exclusive:disabled{color: white;background:#646464;font-size:%4px;padding: 2px %2px 2px "
    "2px;margin: 2px 1px;}        "
    "QMenu::item:exclusive:selected{color: white;background:#646464;font-size:%4px;padding: 2px %2px 2px "
    "2px;margin: 2px 1px;}        "
    "QMenu::item:non-exclusive:disabled{color: gray;background:#353942;}        "
    "QMenu::item:non-exclusive:disabled:selected{color: gray;background:#353942;}";

// Indexed by position code 0-26. The order must match the codes below and the slot table in
// position_slot.
const char* const kPositionNames[OutSettingWidget::kPositionCount] = {
    QT_TRANSLATE_NOOP("OutSettingWidget", "空"),
    QT_TRANSLATE_NOOP("OutSettingWidget", "前左高频"),
    QT_TRANSLATE_NOOP("OutSettingWidget", "前左中频"),
    QT_TRANSLATE_NOOP("OutSettingWidget", "前左低频"),
    QT_TRANSLATE_NOOP("OutSettingWidget", "前左中高"),
    QT_TRANSLATE_NOOP("OutSettingWidget", "前左中低"),
    QT_TRANSLATE_NOOP("OutSettingWidget", "前左全频"),
    QT_TRANSLATE_NOOP("OutSettingWidget", "前右高频"),
    QT_TRANSLATE_NOOP("OutSettingWidget", "前右中频"),
    QT_TRANSLATE_NOOP("OutSettingWidget", "前右低频"),
    QT_TRANSLATE_NOOP("OutSettingWidget", "前右中高"),
    QT_TRANSLATE_NOOP("OutSettingWidget", "前右中低"),
    QT_TRANSLATE_NOOP("OutSettingWidget", "前右全频"),
    QT_TRANSLATE_NOOP("OutSettingWidget", "后左高频"),
    QT_TRANSLATE_NOOP("OutSettingWidget", "后左低频"),
    QT_TRANSLATE_NOOP("OutSettingWidget", "后左全频"),
    QT_TRANSLATE_NOOP("OutSettingWidget", "后右高频"),
    QT_TRANSLATE_NOOP("OutSettingWidget", "后右低频"),
    QT_TRANSLATE_NOOP("OutSettingWidget", "后右全频"),
    QT_TRANSLATE_NOOP("OutSettingWidget", "中置高频"),
    QT_TRANSLATE_NOOP("OutSettingWidget", "中置低频"),
    QT_TRANSLATE_NOOP("OutSettingWidget", "中置全频"),
    QT_TRANSLATE_NOOP("OutSettingWidget", "左超低频"),
    QT_TRANSLATE_NOOP("OutSettingWidget", "右超低频"),
    QT_TRANSLATE_NOOP("OutSettingWidget", "超低频"),
    QT_TRANSLATE_NOOP("OutSettingWidget", "后左中频"),
    QT_TRANSLATE_NOOP("OutSettingWidget", "后右中频"),
};

const char* const kNoneText = QT_TRANSLATE_NOOP("OutSettingWidget", "空");
const char* const kFrontText = QT_TRANSLATE_NOOP("OutSettingWidget", "前置");
const char* const kRearText = QT_TRANSLATE_NOOP("OutSettingWidget", "后置");
const char* const kCentreText = QT_TRANSLATE_NOOP("OutSettingWidget", "中置");
const char* const kSubwooferMenuText = QT_TRANSLATE_NOOP("OutSettingWidget", "超低");
const char* const kLeftText = QT_TRANSLATE_NOOP("OutSettingWidget", "左");
const char* const kRightText = QT_TRANSLATE_NOOP("OutSettingWidget", "右");
const char* const kTweeterText = QT_TRANSLATE_NOOP("OutSettingWidget", "高频");
const char* const kMidrangeText = QT_TRANSLATE_NOOP("OutSettingWidget", "中频");
const char* const kWooferText = QT_TRANSLATE_NOOP("OutSettingWidget", "低频");
const char* const kMidHighText = QT_TRANSLATE_NOOP("OutSettingWidget", "中高频");
const char* const kMidLowText = QT_TRANSLATE_NOOP("OutSettingWidget", "中低频");
const char* const kFullText = QT_TRANSLATE_NOOP("OutSettingWidget", "全频");
const char* const kGainOffText = QT_TRANSLATE_NOOP("OutSettingWidget", "关闭");

// Code 0 is the "none" entry. mark_position_taken never leaves it disabled, and
// reset_position_menu skips it.
constexpr int kNoPosition = 0;

// The entries of one side of a place, by speaker kind.
struct FrontSide {
    int t, m, w, mh, ml, f;   // tweeter, midrange, woofer, mid-high, mid-low, full
};
struct RearSide {
    int t, m, w, f;
};
// Front codes run in field order, 1-6 on the left and 7-12 on the right.
constexpr FrontSide kFrontLeft{1, 2, 3, 4, 5, 6};
constexpr FrontSide kFrontRight{7, 8, 9, 10, 11, 12};
// The rear midrange codes, 25 and 26, come after the subwoofers. A rear side is therefore not a
// run of codes and is matched field by field.
constexpr RearSide kRearLeft{13, 25, 14, 15};
constexpr RearSide kRearRight{16, 26, 17, 18};
// The centre codes 19-21 and subwoofer codes 22-24 are contiguous, which the range tests in
// is_centre and is_subwoofer depend on.
constexpr int kCentreTweeter = 19;
constexpr int kCentreWoofer = 20;
constexpr int kCentreFull = 21;
constexpr int kLeftSubwoofer = 22;
constexpr int kRightSubwoofer = 23;
constexpr int kSubwoofer = 24;

bool in_front(const FrontSide& s, int code)
{
    return code == s.t || code == s.m || code == s.w || code == s.mh || code == s.ml || code == s.f;
}

bool in_rear(const RearSide& s, int code)
{
    return code == s.t || code == s.m || code == s.w || code == s.f;
}

// Returns a pointer to one of the static constants, so it stays valid after the call. Any code
// that is not a front code gives null.
const FrontSide* front_side_of(int code)
{
    if (in_front(kFrontLeft, code))
        return &kFrontLeft;
    if (in_front(kFrontRight, code))
        return &kFrontRight;
    return nullptr;
}

const RearSide* rear_side_of(int code)
{
    if (in_rear(kRearLeft, code))
        return &kRearLeft;
    if (in_rear(kRearRight, code))
        return &kRearRight;
    return nullptr;
}

bool is_centre(int code) { return code >= kCentreTweeter && code <= kCentreFull; }
bool is_subwoofer(int code) { return code >= kLeftSubwoofer && code <= kSubwoofer; }

// The entries of the side a position belongs to.
QList<int> side_of(int code)
{
    // The list is in field order and holds the position itself.
    if (const FrontSide* s = front_side_of(code))
        return {s->t, s->m, s->w, s->mh, s->ml, s->f};
    if (const RearSide* s = rear_side_of(code))
        return {s->t, s->m, s->w, s->f};
    if (is_centre(code))
        return {kCentreTweeter, kCentreWoofer, kCentreFull};
    if (is_subwoofer(code))
        return {kLeftSubwoofer, kRightSubwoofer, kSubwoofer};
    // Code 0, or a code outside every side, gives an empty list, and free_side_if_unheld then
    // changes nothing.
    return {};
}

// Entries of the same side whose range overlaps a position held by another
// output (the position itself not included).
QList<int> excluded_by(int code)
{
    // Each kind covers a range, and a position held elsewhere blocks every kind whose range
    // overlaps it. For example, another output holding front-left mid-high (4) disables tweeter 1,
    // midrange 2, mid-low 5 and full 6, which leaves only woofer 3.
    if (const FrontSide* s = front_side_of(code)) {
        if (code == s->t)
            return {s->mh, s->f};
        if (code == s->m)
            return {s->mh, s->ml, s->f};
        if (code == s->w)
            return {s->ml, s->f};
        if (code == s->mh)
            return {s->t, s->m, s->ml, s->f};
        if (code == s->ml)
            return {s->m, s->mh, s->w, s->f};
        // Only full is left at this point, and it overlaps all five other kinds.
        return {s->t, s->m, s->w, s->mh, s->ml};
    }
    if (const RearSide* s = rear_side_of(code)) {
        // The rear has no combined kinds, so full excludes the other three and each of those
        // excludes only full.
        if (code == s->f)
            return {s->t, s->m, s->w};
        return {s->f};
    }
    if (is_centre(code))
        return code == kCentreFull ? QList<int>{kCentreTweeter, kCentreWoofer} : QList<int>{kCentreFull};
    if (is_subwoofer(code))
        return code == kSubwoofer ? QList<int>{kLeftSubwoofer, kRightSubwoofer} : QList<int>{kSubwoofer};
    return {};
}

} // namespace

QString OutSettingWidget::speaker_position_name(int code)
{
    // The code is checked before the table is indexed.
    return valid_speaker_position(code) ? tr(kPositionNames[code]) : QString();
}

// ---- position menu ----

QMenu* OutSettingWidget::new_position_menu()
{
    // The widget is the menu's parent and owns it. menus_ keeps every menu so apply_menu_style can
    // restyle them all.
    auto* menu = new QMenu(this);
    menus_.append(menu);
    return menu;
}

QAction* OutSettingWidget::add_header(QMenu* menu, QActionGroup* group, const char* text)
{
    // A header is a disabled, checkable label for one side. It joins a group left exclusive, which
    // the sheet's :exclusive rules draw on a gray background, while position entries fall under
    // the :non-exclusive rules.
    QAction* header = menu->addAction(tr(text));
    header->setCheckable(true);
    header->setEnabled(false);
    group->addAction(header);
    // The untranslated source text is kept, so retranslate_position_menu can run tr on it again.
    menu_texts_.append({header, text});
    return header;
}

void OutSettingWidget::add_positions(QMenu* menu, const QList<MenuPosition>& entries)
{
    auto* group = new QActionGroup(this);
    group->setExclusive(false);   // one entry per holding output may be checked
    for (const MenuPosition& entry : entries) {
        QAction* action = menu->addAction(tr(entry.text));
        action->setCheckable(true);
        group->addAction(action);
        // The action is filed under its code. reset_position_menu dereferences codes 1-26 without
        // checking, so every code must be added here.
        position_actions_[entry.code] = action;
        menu_texts_.append({action, entry.text});
        connect(action, &QAction::triggered, this, position_slot(entry.code));
    }
}

// The slot of each position entry, by code.
OutSettingWidget::PositionSlot OutSettingWidget::position_slot(int code)
{
    // One slot per code, in code order. Each slot only calls choose_position with its own code.
    static const PositionSlot by_code[kPositionCount] = {
        &OutSettingWidget::sl_null_act,
        &OutSettingWidget::sl_front_left_tweeter,
        &OutSettingWidget::sl_front_left_midrange,
        &OutSettingWidget::sl_front_left_woofer,
        &OutSettingWidget::sl_front_left_midrange_tweeter,
        &OutSettingWidget::sl_front_left_midrange_woofer,
        &OutSettingWidget::sl_front_left_full,
        &OutSettingWidget::sl_front_right_tweeter,
        &OutSettingWidget::sl_front_right_midrange,
        &OutSettingWidget::sl_front_right_woofer,
        &OutSettingWidget::sl_front_right_midrange_tweeter,
        &OutSettingWidget::sl_front_right_midrange_woofer,
        &OutSettingWidget::sl_front_right_full,
        &OutSettingWidget::sl_rear_left_tweeter,
        &OutSettingWidget::sl_rear_left_woofer,
        &OutSettingWidget::sl_rear_left_full,
        &OutSettingWidget::sl_rear_right_tweeter,
        &OutSettingWidget::sl_rear_right_woofer,
        &OutSettingWidget::sl_rear_right_full,
        &OutSettingWidget::sl_ctweeter,
        &OutSettingWidget::sl_cwoofer,
        &OutSettingWidget::sl_cfull,
        &OutSettingWidget::sl_l_subwoofer,
        &OutSettingWidget::sl_r_subwoofer,
        &OutSettingWidget::sl_f_subwoofer,
        &OutSettingWidget::sl_rear_left_midrange,
        &OutSettingWidget::sl_rear_right_midrange,
    };
    // There is no range check, so callers pass only codes from the tables in this file.
    return by_code[code];
}

void OutSettingWidget::build_position_menu()
{
    // The top menu holds the "none" entry and four submenus. Each menu is recorded in menus_ for
    // styling.
    QMenu* top = new_position_menu();
    QMenu* front = new_position_menu();
    QMenu* rear = new_position_menu();
    QMenu* centre = new_position_menu();
    QMenu* subwoofer = new_position_menu();

    QAction* none = top->addAction(tr(kNoneText));
    // "None" sits in the top menu on its own, outside every action group.
    position_actions_[kNoPosition] = none;
    menu_texts_.append({none, kNoneText});
    connect(none, &QAction::triggered, this, position_slot(kNoPosition));
    const std::pair<QMenu*, const char*> submenus[] = {
        {front, kFrontText}, {rear, kRearText}, {centre, kCentreText}, {subwoofer, kSubwooferMenuText}};
    for (const auto& [menu, text] : submenus) {
        // addMenu returns the action that carries the submenu. Its text is set here, and the pair
        // is recorded so retranslation can update it.
        QAction* carrier = top->addMenu(menu);
        carrier->setText(tr(text));
        menu_texts_.append({carrier, text});
    }

    // Each side of a place has its own group under a header of its side.
    auto* front_headers = new QActionGroup(this);
    // Both front sides share one header group, while add_positions gives each side a non-exclusive
    // group of its own.
    for (const auto& [side, header] : {std::pair{kFrontLeft, kLeftText}, std::pair{kFrontRight, kRightText}}) {
        add_header(front, front_headers, header);
        add_positions(front, {{side.t, kTweeterText}, {side.m, kMidrangeText}, {side.w, kWooferText},
                              {side.mh, kMidHighText}, {side.ml, kMidLowText}, {side.f, kFullText}});
    }
    auto* rear_headers = new QActionGroup(this);
    for (const auto& [side, header] : {std::pair{kRearLeft, kLeftText}, std::pair{kRearRight, kRightText}}) {
        add_header(rear, rear_headers, header);
        add_positions(rear, {{side.t, kTweeterText}, {side.m, kMidrangeText}, {side.w, kWooferText},
                             {side.f, kFullText}});
    }
    add_positions(centre, {{kCentreTweeter, kTweeterText}, {kCentreWoofer, kWooferText}, {kCentreFull, kFullText}});
    // The subwoofer entries show their full position names, because this submenu has no side
    // headers.
    add_positions(subwoofer, {{kLeftSubwoofer, kPositionNames[kLeftSubwoofer]},
                              {kRightSubwoofer, kPositionNames[kRightSubwoofer]},
                              {kSubwoofer, kPositionNames[kSubwoofer]}});

    // The menus use scale 1 until sl_ResizeWindow passes in the window's scale.
    apply_menu_style(1.0);
    form_.menuBtn->setMenu(top);
    // A plain click on the button also pops the menu up at once.
    connect(form_.menuBtn, &QToolButton::clicked, this, &OutSettingWidget::sl_menuBtn_clicked);
}

void OutSettingWidget::apply_menu_style(double scale)
{
    // Sizes are truncated: at scale 1.5 the font is 18, padding 42, the indicator 27 and the
    // minimum width 135.
    auto scaled = [scale](int size) { return QString::number(static_cast<int>(scale * size)); };
    // The arguments fill %1 to %4 in order. The sheet uses %2, %3 and %4 several times, and every
    // use takes the same value.
    const QString sheet = QString::fromLatin1(kMenuSheet)
                              .arg(scaled(kMenuMinWidth), scaled(kMenuItemPadding), scaled(kMenuIndicatorSize),
                                   scaled(kMenuFontSize));
    for (QMenu* menu : menus_)
        menu->setStyleSheet(sheet);
}

void OutSettingWidget::sl_menuBtn_clicked()
{
    form_.menuBtn->showMenu();
}

QAction* OutSettingWidget::position_action(int code) const
{
    // An invalid code gives null, so the callers below can pass any int.
    return valid_speaker_position(code) ? position_actions_[code] : nullptr;
}

int OutSettingWidget::position_of_action(const QAction* action) const
{
    if (!action)
        return -1;
    // A linear search over the 27 slots. The index found is the code.
    const auto it = std::find(position_actions_.begin(), position_actions_.end(), action);
    return it == position_actions_.end() ? -1 : static_cast<int>(it - position_actions_.begin());
}

int OutSettingWidget::current_position() const
{
    // With nothing chosen the result is 0, the same as when "none" itself is chosen.
    return current_action_ ? position_of_action(current_action_) : kNoPosition;
}

void OutSettingWidget::choose_position(int code)
{
    // The old position is announced as deselected before the new one is claimed, so the other
    // strips free it first.
    if (current_action_)
        emit si_channel_type_changed(output_index_, position_of_action(current_action_), false);
    // Checks and the button text are left alone here. current_action_ is set before the
    // announcement, so the take_position reply for this strip finds its own entry.
    current_action_ = position_action(code);
    emit si_channel_type_changed(output_index_, code, true);
}

void OutSettingWidget::take_position(int channel_id, int code)
{
    // Another output's claim only marks the entry as taken on this strip.
    if (channel_id != output_index_) {
        mark_position_taken(code);
        return;
    }
    // The previous entry is unchecked first, so at most one entry is checked as this strip's own.
    if (current_action_)
        current_action_->setChecked(false);
    current_action_ = position_action(code);
    if (current_action_)
        current_action_->setChecked(true);
    show_position_name(speaker_position_name(code));
}

void OutSettingWidget::clear_position(int channel_id, int code)
{
    if (channel_id != output_index_) {
        release_position(code);
        return;
    }
    // The entry is unchecked only if it is the one this strip holds. The current position is
    // cleared either way.
    if (current_action_ && position_action(code) == current_action_)
        current_action_->setChecked(false);
    current_action_ = nullptr;
    show_position_name(QString());
}

void OutSettingWidget::set_position_enabled(int code, bool on)
{
    if (QAction* action = position_action(code))
        action->setEnabled(on);
}

bool OutSettingWidget::position_enabled(int code) const
{
    const QAction* action = position_action(code);
    return action && action->isEnabled();
}

void OutSettingWidget::mark_position_taken(int code)
{
    QAction* action = position_action(code);
    if (!action)
        return;
    // Checked and disabled marks an entry that another output holds.
    action->setChecked(true);
    action->setEnabled(false);
    // Any number of outputs may choose "none", so its entry is enabled again, stays checked, and
    // excludes nothing.
    if (code == kNoPosition) {
        action->setEnabled(true);
        return;
    }
    // Entries whose range overlaps the taken position cannot be chosen here either.
    for (int excluded : excluded_by(code))
        set_position_enabled(excluded, false);
}

void OutSettingWidget::release_position(int code)
{
    QAction* action = position_action(code);
    if (!action)
        return;
    action->setChecked(false);
    action->setEnabled(true);
    // "None" has no neighbours to re-enable.
    if (code == kNoPosition)
        return;
    // Every valid code that is not front, rear or centre is a subwoofer code, so the final else
    // covers the rest.
    if (front_side_of(code))
        release_front(code);
    else if (rear_side_of(code))
        release_rear(code);
    else if (is_centre(code))
        release_centre(code);
    else
        release_subwoofer(code);
    // Runs after the neighbour rules, to undo mutual blocks those rules cannot clear.
    free_side_if_unheld(code);
}

// The neighbours of a released front entry are judged by their enabled
// state on this strip, not by the positions held.
void OutSettingWidget::release_front(int code)
{
    // release_position calls this only for a front code, so front_side_of is non-null here.
    const FrontSide& s = *front_side_of(code);
    auto enable = [this](std::initializer_list<int> codes) {
        for (int c : codes)
            set_position_enabled(c, true);
    };
    // Releasing full frees all five other kinds, since full excluded every one of them.
    if (code == s.f) {
        enable({s.t, s.m, s.w, s.mh, s.ml});
        return;
    }
    if (code == s.t) {
        // Mid-high returns only if midrange and mid-low are both enabled. For example, if other
        // outputs hold tweeter and mid-low, releasing the tweeter leaves mid-high disabled.
        if (position_enabled(s.m) && position_enabled(s.ml))
            enable({s.mh});
    } else if (code == s.m) {
        // Releasing midrange can bring back mid-high if the tweeter is enabled, and mid-low if the
        // woofer is enabled.
        if (position_enabled(s.t))
            enable({s.mh});
        if (position_enabled(s.w))
            enable({s.ml});
    } else if (code == s.w) {
        if (position_enabled(s.m) && position_enabled(s.mh))
            enable({s.ml});
    } else if (code == s.mh) {
        // A released mid-high re-enables tweeter, midrange and mid-low without checking their
        // other neighbours.
        enable({s.t, s.m, s.ml});
    } else if (code == s.ml) {
        enable({s.m, s.w, s.mh});
    }
    // Full returns only once all five other kinds are enabled.
    if (position_enabled(s.t) && position_enabled(s.m) && position_enabled(s.w) && position_enabled(s.mh)
        && position_enabled(s.ml))
        enable({s.f});
}

void OutSettingWidget::release_rear(int code)
{
    const RearSide& s = *rear_side_of(code);
    // Releasing rear full frees tweeter, midrange and woofer.
    if (code == s.f) {
        for (int c : {s.t, s.m, s.w})
            set_position_enabled(c, true);
        return;
    }
    // A single rear kind released brings full back only when all three singles are enabled.
    if (position_enabled(s.t) && position_enabled(s.m) && position_enabled(s.w))
        set_position_enabled(s.f, true);
}

void OutSettingWidget::release_centre(int code)
{
    // Releasing centre full frees tweeter and woofer. Either of those released brings full back
    // only if both are enabled.
    if (code == kCentreFull) {
        set_position_enabled(kCentreTweeter, true);
        set_position_enabled(kCentreWoofer, true);
    } else if (position_enabled(kCentreTweeter) && position_enabled(kCentreWoofer)) {
        set_position_enabled(kCentreFull, true);
    }
}

void OutSettingWidget::release_subwoofer(int code)
{
    if (code == kSubwoofer) {
        set_position_enabled(kLeftSubwoofer, true);
        set_position_enabled(kRightSubwoofer, true);
    } else if (position_enabled(code == kLeftSubwoofer ? kRightSubwoofer : kLeftSubwoofer)) {
        set_position_enabled(kSubwoofer, true);
    }
}

// The neighbour rules can leave entries blocking each other (mid-high
// waiting for mid-low and the other way round) after every position that
// excluded them is gone. Once no other output holds anything on the side,
// the whole side is free again.
void OutSettingWidget::free_side_if_unheld(int code)
{
    const QList<int> side = side_of(code);
    for (int c : side) {
        const QAction* action = position_action(c);
        // This strip's own checked entry does not count as held, because mark_position_taken never
        // set it.
        if (action && action->isChecked() && action != current_action_)
            return;
    }
    // Every entry of the side is enabled, the released one included.
    for (int c : side)
        set_position_enabled(c, true);
}

void OutSettingWidget::reset_position_menu()
{
    // Code 0 is skipped, so the "none" entry keeps its checked and enabled state.
    for (int code = kNoPosition + 1; code < kPositionCount; ++code) {
        position_actions_[code]->setChecked(false);
        position_actions_[code]->setEnabled(true);
    }
    // Nothing is emitted here, and the button text is left as it was.
    current_action_ = nullptr;
}

void OutSettingWidget::retranslate_position_menu()
{
    // Each recorded action gets tr of its source text again, which covers entries, headers and
    // submenu titles.
    for (const MenuText& entry : menu_texts_)
        entry.action->setText(tr(entry.source));
    form_.gainDspin->setSpecialValueText(tr(kGainOffText));
    set_phase_text(form_.phaseBtn->isChecked());
    // The button text is refreshed only while a position is chosen. With "none" chosen it shows
    // the name for code 0.
    if (current_action_)
        show_position_name(speaker_position_name(current_position()));
}

void OutSettingWidget::show_position_name(const QString& name)
{
    // The button is refitted after each name change, because names in different languages differ
    // widely in length.
    form_.menuBtn->setText(name);
    fit_position_button(name);
}

// Each menu slot passes its own code on. The rear midrange slots at the end match codes 25 and 26.
void OutSettingWidget::sl_null_act() { choose_position(kNoPosition); }
void OutSettingWidget::sl_front_left_tweeter() { choose_position(kFrontLeft.t); }
void OutSettingWidget::sl_front_left_midrange() { choose_position(kFrontLeft.m); }
void OutSettingWidget::sl_front_left_woofer() { choose_position(kFrontLeft.w); }
void OutSettingWidget::sl_front_left_midrange_tweeter() { choose_position(kFrontLeft.mh); }
void OutSettingWidget::sl_front_left_midrange_woofer() { choose_position(kFrontLeft.ml); }
void OutSettingWidget::sl_front_left_full() { choose_position(kFrontLeft.f); }
void OutSettingWidget::sl_front_right_tweeter() { choose_position(kFrontRight.t); }
void OutSettingWidget::sl_front_right_midrange() { choose_position(kFrontRight.m); }
void OutSettingWidget::sl_front_right_woofer() { choose_position(kFrontRight.w); }
void OutSettingWidget::sl_front_right_midrange_tweeter() { choose_position(kFrontRight.mh); }
void OutSettingWidget::sl_front_right_midrange_woofer() { choose_position(kFrontRight.ml); }
void OutSettingWidget::sl_front_right_full() { choose_position(kFrontRight.f); }
void OutSettingWidget::sl_rear_left_tweeter() { choose_position(kRearLeft.t); }
void OutSettingWidget::sl_rear_left_woofer() { choose_position(kRearLeft.w); }
void OutSettingWidget::sl_rear_left_full() { choose_position(kRearLeft.f); }
void OutSettingWidget::sl_rear_right_tweeter() { choose_position(kRearRight.t); }
void OutSettingWidget::sl_rear_right_woofer() { choose_position(kRearRight.w); }
void OutSettingWidget::sl_rear_right_full() { choose_position(kRearRight.f); }
void OutSettingWidget::sl_ctweeter() { choose_position(kCentreTweeter); }
void OutSettingWidget::sl_cwoofer() { choose_position(kCentreWoofer); }
void OutSettingWidget::sl_cfull() { choose_position(kCentreFull); }
void OutSettingWidget::sl_l_subwoofer() { choose_position(kLeftSubwoofer); }
void OutSettingWidget::sl_r_subwoofer() { choose_position(kRightSubwoofer); }
void OutSettingWidget::sl_f_subwoofer() { choose_position(kSubwoofer); }
void OutSettingWidget::sl_rear_left_midrange() { choose_position(kRearLeft.m); }
void OutSettingWidget::sl_rear_right_midrange() { choose_position(kRearRight.m); }
