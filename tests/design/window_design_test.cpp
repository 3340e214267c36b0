// Checks of the window design table that a typo would break: the tab cycle,
// the panel's children fitting inside its client area, the field roles, and
// the version in the caption.
#include "window_design.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "form_fields.h"
#include "tavlora_version.h"

namespace d = tavlora::design;

// The caption and the error boxes' title name the version the build declares.
TEST(WindowDesign, CaptionAndTitleCarryTheBuildsVersion) {
    const d::WindowDesign& window = d::MainWindow();
    // TAVLORA_VERSION_SHORT has to be a string literal, as it is joined to its neighbours at
    // compile time. A new version number thus moves both expectations along without an edit here.
    EXPECT_EQ(window.title, std::string_view("Tavlora v" TAVLORA_VERSION_SHORT));
    EXPECT_EQ(window.caption, std::string_view("Tavlora v" TAVLORA_VERSION_SHORT " - Tavlora geliştiricileri"));
}

TEST(WindowDesign, TabCycleWalksInputsButtonOutputsThenClose) {
    // The panel's seven stops come first and the form's own Button2 last. This is the tab order of
    // Form1 with Panel1 replaced by the panel's own order, so a change here goes with one in
    // TabOrderWithinEachContainer.
    const std::vector<std::string_view> expected{"Edit1", "Edit2", "Edit3", "Button1",
                                                 "Edit4", "Edit5", "Edit6", "Button2"};
    const auto cycle = d::TabCycle();
    EXPECT_EQ(std::vector<std::string_view>(cycle.begin(), cycle.end()), expected);
}

TEST(WindowDesign, NamesAreUniqueAndParentsExistBeforeTheirChildren) {
    // The form's name is in the set from the start: controls placed directly on the form find
    // their parent there, and no control may take that name for itself.
    std::set<std::string_view> seen{d::MainWindow().name};
    for (const d::ControlDesign& control : d::Controls()) {
        // The parent is looked up before the control's own name goes in, so a control that names
        // itself, or a parent listed further down the table, fails. Code that creates the controls
        // in table order can then rely on the parent being there.
        EXPECT_TRUE(seen.contains(control.parent)) << control.name;
        // insert() reports false in second when the name is already present, which is how a
        // duplicate shows.
        EXPECT_TRUE(seen.insert(control.name).second) << control.name;
    }
}

TEST(WindowDesign, ControlsFitInsideTheirParent) {
    const d::ControlDesign* panel = d::FindControl("Panel1");
    ASSERT_NE(panel, nullptr);
    // The frame takes its width off both sides, hence twice; the children have to fit in what is
    // left.
    const int panelInnerWidth = panel->width - 2 * d::kPanelFrameWidth;
    const int panelInnerHeight = panel->height - 2 * d::kPanelFrameWidth;
    // The written-out numbers pin the inner size itself. A panel that grew by mistake would still
    // pass the comparisons in the loop, since its children would fit all the more easily.
    EXPECT_EQ(panelInnerWidth, 213);
    EXPECT_EQ(panelInnerHeight, 325);
    for (const d::ControlDesign& control : d::Controls()) {
        // Only Panel1 is treated as a container of its own; a control with another parent is
        // measured against the form's client area. A second panel would need its own case here.
        const bool inPanel = control.parent == "Panel1";
        const int width = inPanel ? panelInnerWidth : d::MainWindow().clientWidth;
        const int height = inPanel ? panelInnerHeight : d::MainWindow().clientHeight;
        // A control may touch the edge exactly, so the comparison is LE and not LT.
        EXPECT_LE(control.left + control.width, width) << control.name;
        EXPECT_LE(control.top + control.height, height) << control.name;
    }
}

TEST(WindowDesign, EachFieldHasOneRoleAndOneLabelOnItsRow) {
    for (int field = 1; field <= 6; ++field) {
        const std::string name = "Edit" + std::to_string(field);
        const d::ControlDesign* edit = d::FindControl(name);
        ASSERT_NE(edit, nullptr) << name;
        EXPECT_EQ(edit->role, field <= 3 ? d::Role::InputNet : d::Role::OutputScore);
        // The index starts again at 1 for the outputs: Edit5 is the second output and has index 2.
        EXPECT_EQ(edit->index, field <= 3 ? field : field - 3);
        int labels = 0;
        for (const d::ControlDesign& control : d::Controls()) {
            // A label's index, unlike an edit's, counts straight through the six fields. The label
            // of Edit5 has index 5 while the edit itself has 2, so the match is against field and
            // not edit->index.
            if (control.role == d::Role::FieldLabel && control.index == field) {
                ++labels;
                // The label's text sits on the edit's row, left of it.
                EXPECT_LT(control.left + control.width, edit->left) << control.name;
                // Top and bottom together keep the label within the edit's height. The coordinates
                // are compared as they stand, which has a meaning only while label and edit share
                // a parent.
                EXPECT_GE(control.top, edit->top) << control.name;
                EXPECT_LE(control.top + control.height, edit->top + edit->height) << control.name;
            }
        }
        // The count also guards the checks in the loop: with no matching label they would not have
        // run at all.
        EXPECT_EQ(labels, 1) << name;
    }
}

TEST(WindowDesign, ScalingIsIdentityAtTheDesignTextHeight) {
    struct Row {
        int value, textHeight, expected;
    };
    // The result is value * textHeight / 13, rounded to nearest: 436 at 16 gives 536.6 and so 537,
    // 97 at 20 gives 149.2 and so 149. At 13 the factor is 1 and the value comes back unchanged.
    for (const Row row :
         {Row{436, 13, 436}, Row{352, 13, 352}, Row{436, 16, 537}, Row{21, 26, 42}, Row{97, 20, 149}, Row{0, 20, 0}}) {
        EXPECT_EQ(d::ScaleDesignLength(row.value, row.textHeight), row.expected)
            << row.value << " at " << row.textHeight;
    }
}

TEST(WindowDesign, EachFieldLabelNamesTheEditOnItsRow) {
    const std::pair<std::string_view, std::string_view> expected[] = {
        {"Label1", "Edit1"}, {"Label2", "Edit2"}, {"Label3", "Edit3"},
        {"Label4", "Edit4"}, {"Label5", "Edit5"}, {"Label6", "Edit6"},
    };
    for (const auto& [label, field] : expected) {
        // FindControl's result is dereferenced without a check, so the names listed in this test
        // have to exist in the table.
        const d::ControlDesign* named = d::NamedField(*d::FindControl(label));
        ASSERT_NE(named, nullptr) << label;
        EXPECT_EQ(named->name, field) << label;
    }
    // Labels that belong to no field, and controls that are not labels at all, must give null and
    // not some neighbouring edit.
    for (std::string_view other : {"Label7", "Label8", "Label9", "Label10", "Edit1", "Button1", "Panel1"}) {
        EXPECT_EQ(d::NamedField(*d::FindControl(other)), nullptr) << other;
    }
}

TEST(WindowDesign, TabOrderWithinEachContainer) {
    // Turns the pointers into names, so that the expected orders can be written as text and a
    // failure prints readable values.
    auto names = [](std::string_view parent) {
        std::vector<std::string_view> out;
        for (const d::ControlDesign* control : d::TabOrder(parent)) out.push_back(control->name);
        return out;
    };
    // A container counts as one stop in its parent's order; its children are not mixed in but
    // ordered on their own.
    EXPECT_EQ(names("Form1"), (std::vector<std::string_view>{"Panel1", "Button2"}));
    EXPECT_EQ(names("Panel1"),
              (std::vector<std::string_view>{"Edit1", "Edit2", "Edit3", "Button1", "Edit4", "Edit5", "Edit6"}));
    // A control without children gives an empty order, not an error.
    EXPECT_TRUE(names("Label1").empty());
}

// The font follows the resolution, rounded to nearest with halves up; the
// lengths follow the text height only off the design resolution.
TEST(WindowDesign, ScalingToAScreen) {
    struct Row {
        int pixelsPerInch, fontPixels;
    };
    // The height is 11 * pixelsPerInch / 96: 120 gives 13.75 and so 14, 168 gives 19.25 and so 19,
    // and 144 gives exactly 16.5, the half that goes up to 17. Zero and negative resolutions fall
    // back to the design height of 11.
    for (const Row row :
         {Row{96, 11}, Row{120, 14}, Row{144, 17}, Row{168, 19}, Row{192, 22}, Row{72, 8}, Row{0, 11}, Row{-1, 11}}) {
        EXPECT_EQ(d::FontPixelHeightFor(row.pixelsPerInch), row.fontPixels) << row.pixelsPerInch;
    }
    struct ScaleRow {
        int pixelsPerInch, textHeight;
        bool scaled;
        int clientWidth;
    };
    // Two conditions must hold before lengths scale: a valid resolution other than 96 and a text
    // height other than 13. At 96, a text height of 15 still leaves 436 alone; at 144 with 20, 436
    // * 20 / 13 = 670.8 gives 671.
    for (const ScaleRow row : {ScaleRow{96, 13, false, 436}, ScaleRow{96, 15, false, 436}, ScaleRow{0, 15, false, 436},
                               ScaleRow{120, 13, false, 436}, ScaleRow{120, 16, true, 537},
                               ScaleRow{144, 20, true, 671}, ScaleRow{144, 19, true, 637}}) {
        const d::LengthScale scale = d::LengthScaleFor(row.pixelsPerInch, row.textHeight);
        EXPECT_EQ(scale.scaled, row.scaled) << row.pixelsPerInch << " dpi, " << row.textHeight;
        EXPECT_EQ(scale(d::MainWindow().clientWidth), row.clientWidth)
            << row.pixelsPerInch << " dpi, " << row.textHeight;
    }
    // Halves of the length scaling round away from zero.
    EXPECT_EQ(d::ScaleDesignLength(13, 1), 1);
    EXPECT_EQ(d::ScaleDesignLength(1, 7), 1);  // 7/13 = 0.54
    EXPECT_EQ(d::ScaleDesignLength(1, 6), 0);  // 6/13 = 0.46
    // Negative lengths mirror positive ones: -0.54 goes to -1. Adding a half and cutting towards
    // zero would give 0 here.
    EXPECT_EQ(d::ScaleDesignLength(-1, 7), -1);
}

// The form classes' members, bound as both front-ends bind theirs: every
// control of the table is bound, each once, and a member gets the control
// of the name it is bound with.
TEST(WindowDesign, EveryControlHasOneFormMember) {
    // The members start as null, so one that the binding leaves out is found below as a null
    // pointer instead of being read uninitialised.
    struct FormMembers {
        const d::ControlDesign *Label1{}, *Label2{}, *Label3{}, *Label4{}, *Label5{}, *Label6{}, *Label7{}, *Label8{},
            *Label9{}, *Label10{}, *Edit1{}, *Edit2{}, *Edit3{}, *Edit4{}, *Edit5{}, *Edit6{}, *Button1{}, *Button2{},
            *Panel1{};
    } form;
    // A multiset keeps repeats. A control bound twice makes it differ from the table's names,
    // which a plain set would hide.
    std::multiset<std::string_view> bound;
    // The member comes in by reference, so the assignment fills the field of form that
    // BindFormFields passes along with the name.
    d::BindFormFields(form, [&bound](const d::ControlDesign*& member, const char* name) {
        member = d::FindControl(name);
        EXPECT_NE(member, nullptr) << name;
        bound.insert(name);
    });
    std::multiset<std::string_view> controls;
    for (const d::ControlDesign& control : d::Controls()) controls.insert(control.name);
    EXPECT_EQ(bound, controls);
    // Comparing the names alone would miss two members bound with each other's names, since the
    // collection stays the same. This list ties each member to its own name by hand.
    const std::pair<const d::ControlDesign*, std::string_view> members[] = {
        {form.Label1, "Label1"},   {form.Label2, "Label2"},   {form.Label3, "Label3"}, {form.Label4, "Label4"},
        {form.Label5, "Label5"},   {form.Label6, "Label6"},   {form.Label7, "Label7"}, {form.Label8, "Label8"},
        {form.Label9, "Label9"},   {form.Label10, "Label10"}, {form.Edit1, "Edit1"},   {form.Edit2, "Edit2"},
        {form.Edit3, "Edit3"},     {form.Edit4, "Edit4"},     {form.Edit5, "Edit5"},   {form.Edit6, "Edit6"},
        {form.Button1, "Button1"}, {form.Button2, "Button2"}, {form.Panel1, "Panel1"},
    };
    for (const auto& [member, name] : members) {
        ASSERT_NE(member, nullptr) << name << " is not bound";
        EXPECT_EQ(member->name, name);
    }
}
