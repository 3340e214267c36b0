// The main window TForm1: its controls, made from the window design, and its
// three handlers. It checks nothing and computes nothing: "Hesapla" hands
// the fields to the score engine, "Kapat" to the shell's EndProgram. The
// native window carries a pointer to its TForm1 in GWLP_USERDATA.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "controls.h"
#include "window_design.h"

namespace tavlora::win32 {

// The root of everything that can raise an event; handlers receive the
// sender as a TObject and ignore it.
class TObject {
public:
    virtual ~TObject() = default;
};

// A native child window made from one row of the design.
class TControl : public TObject {
public:
    TControl(const design::ControlDesign& design, HWND handle) : design_(&design), handle_(handle) {}
    HWND Handle() const { return handle_; }
    const design::ControlDesign& Design() const { return *design_; }
    std::string Text() const;
    void SetText(std::string_view text);

private:
    const design::ControlDesign* design_;
    HWND handle_;
};

// The design's four classes of control. They add nothing to TControl: each
// is a type of its own so that TForm1's members say which kind they hold.
class TLabel : public TControl {
    using TControl::TControl;
};
class TEdit : public TControl {
    using TControl::TControl;
};
class TButton : public TControl {
    using TControl::TControl;
};
class TPanel : public TControl {
    using TControl::TControl;
};

// A top-level window that owns its controls.
class TForm : public TObject {
public:
    HWND Handle() const { return handle_; }

protected:
    HWND handle_ = nullptr;
    std::vector<std::unique_ptr<TControl>> controls_;
};

class TForm1 : public TForm {
public:
    TLabel* Label7 = nullptr;
    TLabel* Label8 = nullptr;
    TLabel* Label9 = nullptr;
    TPanel* Panel1 = nullptr;
    TEdit* Edit6 = nullptr;
    TEdit* Edit5 = nullptr;
    TEdit* Edit4 = nullptr;
    TLabel* Label4 = nullptr;
    TLabel* Label5 = nullptr;
    TLabel* Label6 = nullptr;
    TButton* Button1 = nullptr;
    TEdit* Edit3 = nullptr;
    TEdit* Edit2 = nullptr;
    TEdit* Edit1 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TButton* Button2 = nullptr;
    TLabel* Label10 = nullptr;

    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void FormCreate(TObject* Sender);

    // Creates the hidden native window and every control of the design,
    // then runs FormCreate. Raises EOSError when a window cannot be made;
    // everything made until then is destroyed first.
    explicit TForm1(HINSTANCE instance);
    ~TForm1() override;
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    static constexpr wchar_t kClassName[] = L"TForm1";

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void RegisterWindowClass();
    void DestroyUnfinishedWindow() noexcept;
    void CreateControls(std::string_view parent, HWND parentHandle);
    void BindFields();
    void OnCommand(int id, int code);
    void OnActivate(WPARAM wParam);
    LRESULT OnColorStatic(HDC dc, HWND control);

    HINSTANCE instance_;
    Fonts fonts_;
    Layout layout_;
    HWND focusedBeforeDeactivation_ = nullptr;
    bool activatedOnce_ = false;
};

}  // namespace tavlora::win32
