#pragma once

// Recording services, a temporary game folder and fixture questions for the report tests.

#include "content/CQuestion.h"
#include "platform/Services.h"
#include "platform/Sjis.h"
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace report_test {

struct CMessage {
    std::string textUtf8;
    MessageIcon icon;
};

// Records messages and launches instead of showing or starting anything. A failing launcher
// behaves like the real one when the program cannot start: it shows the message it was given.
class CRecordingServices : public IMessageService, public ILauncher {
public:
    enum class Launch { Succeeds, Fails };

    explicit CRecordingServices(Launch launch = Launch::Succeeds)
        : m_launch(launch)
        , m_saved(Services())
    {
        CServices services = m_saved;
        services.pMessages = this;
        services.pLauncher = this;
        SetServices(services);
    }
    ~CRecordingServices() override { SetServices(m_saved); }
    CRecordingServices(const CRecordingServices&) = delete;
    CRecordingServices& operator=(const CRecordingServices&) = delete;

    void ShowMessage(const std::string& textSjis, MessageIcon icon) override
    {
        m_messages.push_back({ ToUtf8(textSjis), icon });
    }
    void Open(const std::string& target, const std::string& failureMessageSjis) override
    {
        m_launched.push_back(target);
        if (m_launch == Launch::Fails)
            ::ShowMessage(failureMessageSjis, MessageIcon::Exclamation);
    }

    const std::vector<CMessage>& Messages() const { return m_messages; }
    const std::vector<std::string>& Launched() const { return m_launched; }

private:
    Launch m_launch;
    CServices m_saved;
    std::vector<CMessage> m_messages;
    std::vector<std::string> m_launched;
};

// A fresh folder that is the current folder for the object's lifetime, removed afterwards.
class CTempGameFolder {
public:
    CTempGameFolder()
    {
        m_path = testing_support::MakeTempFolder("zelvik-report-");
        m_previous = std::filesystem::current_path();
        std::filesystem::current_path(m_path);
    }
    ~CTempGameFolder()
    {
        std::error_code ec;
        std::filesystem::current_path(m_previous, ec);
        std::filesystem::remove_all(m_path, ec);
    }
    CTempGameFolder(const CTempGameFolder&) = delete;
    CTempGameFolder& operator=(const CTempGameFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
    std::filesystem::path m_previous;
};

inline std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

inline std::string S(const char* utf8)
{
    return ToSjis(utf8);
}

// An answered question from UTF-8 texts; the answer is the last choice given.
inline CQuestion MakeQuestion(const char* title, std::vector<const char*> choices, const char* resultTitle,
    const char* intro, std::vector<const char*> results)
{
    CQuestion q;
    q.m_strTitle = S(title);
    q.m_strQuestion = S("使われない質問文");
    for (size_t i = 0; i < choices.size(); ++i)
        q.m_strChoice[i] = S(choices[i]);
    for (size_t i = 0; i < results.size(); ++i)
        q.m_strResult[i] = S(results[i]);
    q.m_nLastChoice = static_cast<int>(choices.size()) - 1;
    q.m_strResultTitle = S(resultTitle);
    q.m_strResultIntro = S(intro);
    q.m_nAnswer = q.m_nLastChoice;
    return q;
}

} // namespace report_test
