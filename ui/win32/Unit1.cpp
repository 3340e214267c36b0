/*
 * Builds the main window from the design and routes its messages. The constructor registers the
 * classes, makes fonts and layout, creates the frame and then its controls, binds the named fields
 * and fills the edits; the later steps rely on the earlier ones. At run time WindowProc finds the
 * object through the window's user data and hands messages to HandleMessage inside the guard.
 * Button clicks then go by the design's role to the score calculation or to the program's end.
 * controls_ owns the control objects, while the named fields only point into it.
 */
#include "Unit1.h"

#include <array>
#include <utility>

#include "Project1.h"
#include "calculate_scores.h"
#include "form_fields.h"
#include "regional_decimal_mark.h"
#include "control_ids.h"
#include "navigation.h"
#include "os_error.h"
#include "panel.h"
#include "utf16.h"

namespace tavlora::win32 {
namespace {

using design::ControlClass;
using design::Role;

// There is no sizing border or maximise box, so the user cannot drag the client area away from its
// designed size. WS_VISIBLE is absent too: the window stays hidden until the shell shows it.
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD kWindowExStyle = 0;

// The registered broadcast that a re-created taskbar sends.
UINT TaskbarCreatedMessage() {
    // The system assigns this number at run time, so HandleMessage has to compare it in its
    // default branch instead of using a case label.
    static const UINT kMessage = RegisterWindowMessageW(L"TaskbarCreated");
    return kMessage;
}

COLORREF ColorOf(const design::Color& color) {
    if (!color.isSystem) {
        // The design keeps red in the high byte, a COLORREF in the low one: 0x112233 becomes
        // 0x00332211.
        return RGB((color.rgb >> 16) & 0xFF, (color.rgb >> 8) & 0xFF, color.rgb & 0xFF);
    }
    switch (color.system) {
        case design::SystemColor::WindowText: return GetSysColor(COLOR_WINDOWTEXT);
        case design::SystemColor::BtnFace: return GetSysColor(COLOR_BTNFACE);
        case design::SystemColor::Window: return GetSysColor(COLOR_WINDOW);
    }
    return GetSysColor(COLOR_WINDOWTEXT);
}

}  // namespace

std::string TControl::Text() const {
    const int length = GetWindowTextLengthW(handle_);
    // The extra place is for the terminator that GetWindowTextW writes. The resize below drops it
    // again, and a copy count of zero leaves an empty string.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(handle_, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return platform::Narrow(text);
}

void TControl::SetText(std::string_view text) { SetWindowTextW(handle_, platform::Widen(text).c_str()); }

TForm1::TForm1(HINSTANCE instance) : instance_(instance) {
    RegisterWindowClass();
    RegisterPanelClass(instance_);
    // The layout must be ready before any window is made: the frame size below and CreateControls
    // both use it.
    layout_ = CreateFonts(fonts_);
    const design::WindowDesign& window = design::MainWindow();
    RECT frame{0, 0, layout_(window.clientWidth), layout_(window.clientHeight)};
    // The design gives the client size. This call grows the rectangle outwards around it, so left
    // and top become negative and the differences below give the outer size.
    AdjustWindowRectEx(&frame, kWindowStyle, FALSE, kWindowExStyle);
    // `this` travels as the creation parameter, and WindowProc stores it while this call is still
    // running.
    handle_ = CreateWindowExW(kWindowExStyle, kClassName, platform::Widen(window.caption).c_str(), kWindowStyle,
                              CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top, nullptr,
                              nullptr, instance_, this);
    if (!handle_) RaiseLastOSError("CreateWindowExW");
    try {
        CreateControls(window.name, handle_);
        BindFields();
        FormCreate(this);
    } catch (...) {
        // A failing constructor runs no destructor, so the window goes here,
        // before the start-up failure box runs its message loop.
        DestroyUnfinishedWindow();
        throw;
    }
}

void TForm1::DestroyUnfinishedWindow() noexcept {
    // First the window procedure stops reaching this object, so that the
    // destruction's own messages (WM_DESTROY would post the quit request
    // that ends a message loop) go to the default handling alone; then the
    // window goes, with every control made so far.
    SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
    DestroyWindow(handle_);
    handle_ = nullptr;
}

TForm1::~TForm1() {
    // A window that the user closed has already cleared handle_ through WM_NCDESTROY. Otherwise
    // the destruction sends messages back into WindowProc, which works because the members still
    // exist while this body runs.
    if (handle_ && IsWindow(handle_)) DestroyWindow(handle_);
}

void TForm1::RegisterWindowClass() {
    WNDCLASSEXW cls{};
    cls.cbSize = sizeof cls;
    cls.lpfnWndProc = WindowProc;
    cls.hInstance = instance_;
    cls.hIcon = static_cast<HICON>(
        LoadImageW(instance_, L"MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0));
    cls.hIconSm = static_cast<HICON>(LoadImageW(instance_, L"MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                GetSystemMetrics(SM_CYSMICON), 0));
    cls.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    cls.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    cls.lpszClassName = kClassName;
    // A class name already registered in this process counts as success, so a second TForm1 can be
    // constructed.
    if (!RegisterClassExW(&cls) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) RaiseLastOSError("RegisterClassExW");
}

void TForm1::CreateControls(std::string_view parent, HWND parentHandle) {
    for (const design::ControlDesign* control : WindowOrder(parent)) {
        HWND hwnd = CreateControl(*control, parentHandle, instance_, fonts_, layout_);
        switch (control->cls) {
            case ControlClass::Label: controls_.push_back(std::make_unique<TLabel>(*control, hwnd)); break;
            case ControlClass::Edit: controls_.push_back(std::make_unique<TEdit>(*control, hwnd)); break;
            case ControlClass::Button: controls_.push_back(std::make_unique<TButton>(*control, hwnd)); break;
            case ControlClass::Panel: controls_.push_back(std::make_unique<TPanel>(*control, hwnd)); break;
        }
        // The panel's own window must exist before its children, which take it as their parent.
        // The wrappers from every level land in the one flat controls_ list, so later lookups need
        // no recursion.
        if (control->cls == ControlClass::Panel) CreateControls(control->name, hwnd);
    }
}

void TForm1::BindFields() {
    // The callback gets each field by reference, and the field's declared type picks the cast.
    // static_cast checks nothing at run time, so a design row's class must agree with the type of
    // the member bearing its name.
    design::BindFormFields(*this, [this](auto*& field, std::string_view name) {
        using Target = std::remove_reference_t<decltype(*field)>;
        for (const auto& control : controls_) {
            if (control->Design().name == name) field = static_cast<Target*>(control.get());
        }
        // Fields start as null, so null here means that no name matched. The throw reaches the
        // constructor, which destroys the window and passes the error on.
        if (!field) throw Exception("The window design has no control " + std::string(name));
    });
}

void TForm1::Button1Click(TObject* /*Sender*/) {
    // Field numbers start at 1 and array places at 0: field 3 reads Edit3 from index 2 and writes
    // Edit6. For a number outside 1 to 3, at() throws.
    const std::array<TEdit*, 3> inputs{Edit1, Edit2, Edit3};
    const std::array<TEdit*, 3> outputs{Edit4, Edit5, Edit6};
    CalculateScores(
        [&](int field) { return inputs.at(static_cast<std::size_t>(field - 1))->Text(); },
        [&](int field, const std::string& text) { outputs.at(static_cast<std::size_t>(field - 1))->SetText(text); },
        DecimalMark());
}

void TForm1::Button2Click(TObject* /*Sender*/) { EndProgram(); }

void TForm1::FormCreate(TObject* /*Sender*/) {
    // BindFields must have run before this, since the loop goes through the Edit pointers.
    for (TEdit* field : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6})
        field->SetText(design::MainWindow().initialFieldText);
}

LRESULT CALLBACK TForm1::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Messages that arrive before this one find no user data and take the default handling.
    // handle_ is set here, not just from CreateWindowExW's result, because HandleMessage already
    // needs it for messages sent during creation.
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        auto* self = static_cast<TForm1*>(create->lpCreateParams);
        self->handle_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<TForm1*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // This is the window's last message, so the link is cut on both sides: no later call reaches
    // the object, and the destructor does not try to destroy a dead handle.
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        if (self) self->handle_ = nullptr;
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
    return RunGuarded<LRESULT>([&] { return self->HandleMessage(message, wParam, lParam); }, 0);
}

LRESULT TForm1::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND: OnCommand(LOWORD(wParam), HIWORD(wParam)); return 0;
        case WM_CTLCOLORSTATIC: return OnColorStatic(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
        case WM_ACTIVATE: OnActivate(wParam); return 0;
        case WM_NEXTDLGCTL:
            // Sent by the dialog manager for keys the controls leave to it.
            if (LOWORD(lParam)) {
                FocusControl(reinterpret_cast<HWND>(wParam));
            } else {
                // In this form wParam is a direction, not a handle: nonzero goes to the previous
                // tab stop, zero to the next.
                FocusControl(GetNextDlgTabItem(handle_, GetFocus(), wParam != 0));
            }
            return 0;
        case DM_GETDEFID: {
            // The focused button is the default one while it has the focus;
            // otherwise there is none, so Enter in an edit presses nothing.
            HWND focus = GetFocus();
            const design::ControlDesign* focused = ControlById(GetDlgCtrlID(focus));
            // IsChild rules out a focused control in some other window whose id happens to equal
            // one of the design's.
            if (focus && IsChild(handle_, focus) && focused && focused->cls == ControlClass::Button)
                return MAKELRESULT(ControlId(*focused), DC_HASDEFID);
            return 0;
        }
        // This breaks instead of returning, so the default handling still sees the message.
        case WM_SETTINGCHANGE: SettingsChanged(); break;
        case WM_QUERYENDSESSION: return TRUE;
        case WM_ENDSESSION:
            // wParam is zero when the log-off was called off, and the program then carries on.
            if (wParam) EndProgram();
            return 0;
        case WM_DESTROY:
            // The main window closing ends the event loop, and so the program.
            PostQuitMessage(0);
            return 0;
        default:
            if (message == TaskbarCreatedMessage()) {
                SettingsChanged();
                return 0;
            }
            break;
    }
    return DefWindowProcW(handle_, message, wParam, lParam);
}

void TForm1::OnCommand(int id, int code) {
    // IDOK and IDCANCEL come from the dialog manager for Enter in an edit and
    // for Escape; no button is Default or Cancel, so neither does anything.
    if (code != BN_CLICKED) return;
    // BN_CLICKED is 0, the code that IDOK and IDCANCEL carry as well, so they pass the test above.
    // Ids 1 and 2 must therefore not belong to a control whose role is handled below.
    const design::ControlDesign* control = ControlById(id);
    if (!control) return;
    TControl* sender = nullptr;
    for (const auto& owned : controls_) {
        // Rows are compared by address, so ControlById must return the same objects that
        // WindowOrder yields. Without a match the sender stays null, which both click handlers
        // ignore.
        if (&owned->Design() == control) sender = owned.get();
    }
    switch (control->role) {
        case Role::Calculate: Button1Click(sender); break;
        case Role::Close: Button2Click(sender); break;
        default: break;
    }
}

void TForm1::OnActivate(WPARAM wParam) {
    if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        // If the focus is already outside this window, the control remembered earlier is kept.
        if (focus && IsChild(handle_, focus)) focusedBeforeDeactivation_ = focus;
        return;
    }
    if (HIWORD(wParam)) return;  // activated while minimised: nothing to focus yet
    if (!activatedOnce_ || !focusedBeforeDeactivation_ || !IsWindow(focusedBeforeDeactivation_)) {
        // First activation: the first tab stop, with its text selected.
        activatedOnce_ = true;
        FocusControl(GetNextDlgTabItem(handle_, nullptr, FALSE));
        return;
    }
    SetFocus(focusedBeforeDeactivation_);
}

LRESULT TForm1::OnColorStatic(HDC dc, HWND control) {
    const design::ControlDesign* design = ControlById(GetDlgCtrlID(control));
    SetTextColor(dc, ColorOf(design ? design->color : design::kWindowText));
    SetBkColor(dc, ColorOf(design::MainWindow().color));
    // The system owns this brush, so nobody has to free it; a brush created for each message would
    // leak.
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
}

}  // namespace tavlora::win32
