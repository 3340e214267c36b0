// The main window's controls as members of its form class: both front-ends'
// TForm1 hold a pointer to each control of the design under the control's
// name (Edit1, Button1, Label7...), and fill them in after creating the
// controls from the table. This is the one list that pairs each member with
// its name in the table, in the order in which the form class declares
// them. It holds no toolkit code: the front-end's `bind` is given each
// member (a reference to the form's pointer) and the control's name, and
// finds the control it made.
#pragma once

namespace tavlora::design {

template <class Form, class Bind>
void BindFormFields(Form& form, Bind&& bind) {
    bind(form.Label7, "Label7");
    bind(form.Label8, "Label8");
    bind(form.Label9, "Label9");
    bind(form.Panel1, "Panel1");
    bind(form.Edit6, "Edit6");
    bind(form.Edit5, "Edit5");
    bind(form.Edit4, "Edit4");
    bind(form.Label4, "Label4");
    bind(form.Label5, "Label5");
    bind(form.Label6, "Label6");
    bind(form.Button1, "Button1");
    bind(form.Edit3, "Edit3");
    bind(form.Edit2, "Edit2");
    bind(form.Edit1, "Edit1");
    bind(form.Label1, "Label1");
    bind(form.Label2, "Label2");
    bind(form.Label3, "Label3");
    bind(form.Button2, "Button2");
    bind(form.Label10, "Label10");
}

}  // namespace tavlora::design
