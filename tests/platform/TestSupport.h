#pragma once

// Helpers shared by the tests of the lower layers: a recording message service, a temporary
// folder, and byte-exact file access.

#include "platform/FileError.h"
#include "platform/Services.h"
#include "platform/Sjis.h"
#include "platform/TextFile.h"
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace testing_support {

struct RecordedMessage {
    std::string textSjis;
    MessageIcon icon;
};

// Records every message instead of showing it. Installs itself for its lifetime and puts the
// earlier services back afterwards.
class CRecordingMessages : public IMessageService {
public:
    CRecordingMessages()
        : m_saved(Services())
    {
        CServices services = m_saved;
        services.pMessages = this;
        SetServices(services);
    }
    ~CRecordingMessages() override { SetServices(m_saved); }
    CRecordingMessages(const CRecordingMessages&) = delete;
    CRecordingMessages& operator=(const CRecordingMessages&) = delete;

    void ShowMessage(const std::string& textSjis, MessageIcon icon) override
    {
        m_messages.push_back({ textSjis, icon });
    }

    const std::vector<RecordedMessage>& Messages() const { return m_messages; }
    // The texts as UTF-8, for readable expectations and failure output.
    std::vector<std::string> TextsUtf8() const
    {
        std::vector<std::string> texts;
        for (const RecordedMessage& m : m_messages)
            texts.push_back(ToUtf8(m.textSjis));
        return texts;
    }

private:
    CServices m_saved;
    std::vector<RecordedMessage> m_messages;
};

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
// With Enter::Yes the current folder moves into it and back, for code that works relative to it.
class CTempFolder {
public:
    enum class Enter { No, Yes };

    explicit CTempFolder(Enter enter = Enter::No)
    {
        m_path = MakeTempFolder("zelvik-test-").string();
        if (enter == Enter::Yes) {
            m_previous = std::filesystem::current_path();
            std::filesystem::current_path(m_path);
        }
    }
    ~CTempFolder()
    {
        std::error_code ec;
        if (!m_previous.empty())
            std::filesystem::current_path(m_previous, ec);
        std::filesystem::remove_all(m_path, ec);
    }
    CTempFolder(const CTempFolder&) = delete;
    CTempFolder& operator=(const CTempFolder&) = delete;

    const std::string& Path() const { return m_path; }
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
    std::filesystem::path m_previous;
};

inline void WriteBytes(const std::string& path, const std::string& bytes)
{
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty())
        std::filesystem::create_directories(parent);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

inline std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The error a reader's open throws for `path`; a failure is added when it throws none.
inline CFileError OpenError(const std::string& path)
{
    CTextFileReader reader;
    try {
        reader.Open(path);
    } catch (const CFileError& e) {
        return e;
    }
    ADD_FAILURE() << "no error for " << path;
    return CFileError(CFileError::none, "");
}

// Shift-JIS bytes of UTF-8 text, for fixtures.
inline std::string S(const char* utf8)
{
    return ToSjis(utf8);
}

} // namespace testing_support
