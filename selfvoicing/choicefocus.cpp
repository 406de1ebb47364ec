/*
 * Adjusts how the toggle buttons inside GTK's choices and combo boxes take the focus. Both public
 * functions walk down the native widget tree to those buttons: one connects a signal handler that
 * passes the focus on as a wxWidgets event, the other makes the buttons unfocusable. Both need the
 * native widget to exist already and otherwise do nothing.
 */
#include "selfvoicing/choicefocus.h"

#include <wx/window.h>

#include <gtk/gtk.h>

namespace
{
// Marks a widget as connected; a second connection would send every focus event twice.
const char* const s_connectedKey = "sy-choice-focus";

gboolean OnButtonFocusIn(GtkWidget*, GdkEventFocus*, gpointer data)
{
    // Sent through GetEventHandler, so that handlers pushed onto the choice see it before the
    // choice does.
    wxWindow* choice = static_cast<wxWindow*>(data);
    wxFocusEvent event(wxEVT_SET_FOCUS, choice->GetId());
    event.SetEventObject(choice);
    choice->GetEventHandler()->ProcessEvent(event);
    // FALSE lets GTK carry on with its own focus handling.
    return FALSE;
}

// The button sits inside the combo box's own box.
void ConnectButton(GtkWidget* child, gpointer data)
{
    if (GTK_IS_TOGGLE_BUTTON(child))
        g_signal_connect(child, "focus-in-event", G_CALLBACK(OnButtonFocusIn), data);
    else if (GTK_IS_CONTAINER(child))
        gtk_container_forall(GTK_CONTAINER(child), ConnectButton, data);
}

void UnfocusButton(GtkWidget* child, gpointer)
{
    if (GTK_IS_TOGGLE_BUTTON(child))
        gtk_widget_set_can_focus(child, FALSE);
    else if (GTK_IS_CONTAINER(child))
        gtk_container_forall(GTK_CONTAINER(child), UnfocusButton, nullptr);
}
} // namespace

void SyConnectChoiceFocus(wxWindow* choice)
{
    GtkWidget* widget = choice ? choice->GetHandle() : nullptr;
    if (!widget || !GTK_IS_CONTAINER(widget) || g_object_get_data(G_OBJECT(widget), s_connectedKey))
        return;
    g_object_set_data(G_OBJECT(widget), s_connectedKey, choice);
    // The button is an internal child, reached only through forall.
    gtk_container_forall(GTK_CONTAINER(widget), ConnectButton, choice);
}

void SyKeepComboFocusInEntry(wxWindow* combo)
{
    GtkWidget* widget = combo ? combo->GetHandle() : nullptr;
    // A combo box without an entry is left alone, as its button is what takes the focus.
    if (widget && GTK_IS_COMBO_BOX(widget) && gtk_combo_box_get_has_entry(GTK_COMBO_BOX(widget)))
        gtk_container_forall(GTK_CONTAINER(widget), UnfocusButton, nullptr);
}
