/*
 * Resets, copies, saves and loads one command. Each field is stored as a record with a name, and
 * loading picks fields by that name, so a new field needs a line in all four methods.
 */
#include "commands/editorcommand.h"

#include "commands/typedrecord.h"
#include "core/binarystream.h"

void wxEditorCommand::Init()
{
    m_title.clear();
    m_command.clear();
    m_enabled = true;
    m_type = wxEDITOR_COMMAND_PROGRAM;
}

// Also serves the copy constructor, which does not call Init, so every field has to be assigned
// here.
void wxEditorCommand::Copy(const wxEditorCommand& other)
{
    m_title = other.m_title;
    m_command = other.m_command;
    m_enabled = other.m_enabled;
    m_type = other.m_type;
}

void wxEditorCommand::Save(SyBinaryWriter& writer) const
{
    TypedRecord::WriteString(writer, wxT("command-title"), m_title);
    TypedRecord::WriteString(writer, wxT("command-command"), m_command);
    TypedRecord::WriteBool(writer, wxT("command-enabled"), m_enabled);
    TypedRecord::WriteLong(writer, wxT("command-type"), m_type);
    TypedRecord::WriteEnd(writer);
}

// Does not reset the command first: a field without a record in the block keeps its earlier value.
bool wxEditorCommand::Load(SyBinaryReader& reader)
{
    return TypedRecord::ReadBlock(reader, [this](const wxVariant& record) {
        const wxString name = record.GetName();
        if (name == wxT("command-title"))
        {
            m_title = TypedRecord::AsString(record, m_title);
            // Older files marked the built-in default by its title.
            if (m_title == wxT("<default>"))
            {
                m_title = wxT("Default");
                m_type = wxEDITOR_COMMAND_DEFAULT;
            }
        }
        else if (name == wxT("command-command"))
            m_command = TypedRecord::AsString(record, m_command);
        else if (name == wxT("command-enabled"))
            m_enabled = TypedRecord::AsBool(record, m_enabled);
        else if (name == wxT("command-is-default"))
        {
            // Only a true value changes the type; false leaves it alone. Save does not write this
            // record.
            if (TypedRecord::AsBool(record, false))
                m_type = wxEDITOR_COMMAND_DEFAULT;
        }
        else if (name == wxT("command-type"))
            m_type = static_cast<int>(TypedRecord::AsLong(record, m_type));
        // Also reached for an unknown name, which changes nothing.
        return true;
    });
}
