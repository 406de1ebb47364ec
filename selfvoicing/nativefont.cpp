#include "selfvoicing/nativefont.h"

#include <wx/window.h>

#include <gtk/gtk.h>

namespace
{
void Invalidate(GtkWidget* widget, gpointer)
{
    // Deprecated because GTK does it by itself, but only when it next draws: too late for the
    // layout made now.
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gtk_style_context_invalidate(gtk_widget_get_style_context(widget));
    G_GNUC_END_IGNORE_DEPRECATIONS
    // The parts of a composite control (a combo box's entry and button).
    if (GTK_IS_CONTAINER(widget))
        gtk_container_forall(GTK_CONTAINER(widget), Invalidate, nullptr);
}
} // namespace

void SyTakeNativeFont(wxWindow* window)
{
    GtkWidget* widget = window ? window->GetHandle() : nullptr;
    if (!widget)
        return;
    Invalidate(widget, nullptr);
    window->InvalidateBestSize();
}
