#pragma once

#include "tests/support/temphome.h"
#include "tests/support/zipbytes.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <string>
#include <vector>

// Epub files made by the tests: zip archives written with wxZipOutputStream, entries in the
// order given, so each test shows the book it reads.
class EpubBuilder
{
public:
    // The mimetype entry, stored, as a real epub starts.
    EpubBuilder() { Add("mimetype", "application/epub+zip", true); }

    EpubBuilder& Add(const std::string& name, const std::string& data, bool stored = false)
    {
        m_files.push_back({name, data, stored});
        return *this;
    }
    // META-INF/container.xml naming the package document.
    EpubBuilder& Container(const std::string& opfPath)
    {
        return Add("META-INF/container.xml",
                   "<?xml version=\"1.0\"?>\n<container version=\"1.0\" "
                   "xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\">\n<rootfiles>\n"
                   "<rootfile full-path=\"" + opfPath + "\" media-type=\"application/oebps-package+xml\"/>\n"
                   "</rootfiles>\n</container>\n");
    }

    std::string Bytes() const { return MakeZip(m_files); }

    wxString WriteTo(const wxString& path) const { return WriteBytes(path, Bytes()); }

    static wxString WriteBytes(const wxString& path, const std::string& bytes)
    {
        wxFFile file(path, "wb");
        EXPECT_TRUE(file.IsOpened() && file.Write(bytes.data(), bytes.size()) == bytes.size()) << path;
        return path;
    }

private:
    std::vector<ZipFile> m_files;
};

// A package document with the given metadata, manifest and guide elements.
inline std::string OpfDocument(const std::string& metadata, const std::string& manifest, const std::string& guide = "")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<package xmlns=\"http://www.idpf.org/2007/opf\" version=\"2.0\" unique-identifier=\"id\">\n"
           "<metadata xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:opf=\"http://www.idpf.org/2007/opf\">\n" +
           metadata + "\n</metadata>\n<manifest>\n" + manifest + "\n</manifest>\n<spine/>\n" +
           (guide.empty() ? "" : "<guide>\n" + guide + "\n</guide>\n") + "</package>\n";
}

inline std::string Page(const std::string& title, const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\">\n"
           "<head>" + (title.empty() ? "" : "<title>" + title + "</title>") + "</head>\n<body>\n" + body +
           "\n</body>\n</html>\n";
}

// Points TMPDIR at a folder of its own for its lifetime, so that a test sees every temporary
// file the code under test leaves there.
class ScopedTempDir
{
public:
    explicit ScopedTempDir(const wxString& path) : m_path(path)
    {
        m_hadTmp = wxGetEnv("TMPDIR", &m_savedTmp);
        EXPECT_TRUE(wxFileName::Mkdir(m_path, 0700));
        wxSetEnv("TMPDIR", m_path);
    }
    ~ScopedTempDir()
    {
        if (m_hadTmp)
            wxSetEnv("TMPDIR", m_savedTmp);
        else
            wxUnsetEnv("TMPDIR");
    }

    // What is left in the folder.
    wxArrayString Files() const
    {
        wxArrayString files;
        wxDir::GetAllFiles(m_path, &files);
        return files;
    }

private:
    wxString m_path;
    wxString m_savedTmp;
    bool m_hadTmp = false;
};

// A temporary home with a temporary folder of its own.
class EpubTest : public TempHomeTest
{
protected:
    wxArrayString TempFiles() const { return m_tmp.Files(); }

    wxString Book(const EpubBuilder& builder, const wxString& name = "book.epub") const
    {
        return builder.WriteTo(m_home.Join(name));
    }

    ScopedTempDir m_tmp{m_home.Join("tmp")};
};
