#pragma once

#include "canvas/CBitmap.h"
#include "canvas/raster/CRasterDC.h"
#include "platform/Services.h"
#include "quiz/CQuestionView.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

// A game folder of its own for a benchmark: a temporary folder with Data/question and Data/picture,
// made the current folder while it lives, with no services, so nothing is shown or launched. The
// benchmark writes its files, then starts the test object with Start().
class CBenchGame {
public:
    CBenchGame()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zelvik-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        m_strFolder = pattern;
        m_strPrevious = std::filesystem::current_path().string();
        std::filesystem::create_directories(m_strFolder + "/Data/question");
        std::filesystem::create_directories(m_strFolder + "/Data/picture");
        if (chdir(m_strFolder.c_str()) != 0)
            std::abort();
        SetServices(CServices {});
    }
    ~CBenchGame()
    {
        view.reset();
        if (chdir(m_strPrevious.c_str()) != 0)
            std::abort();
        std::filesystem::remove_all(m_strFolder);
    }
    CBenchGame(const CBenchGame&) = delete;
    CBenchGame& operator=(const CBenchGame&) = delete;

    void Start() { view = std::make_unique<CQuestionView>(); }

    // One redraw pass on a fresh canvas, as the window's timer runs it.
    void Pass()
    {
        CBitmap canvas(640, 480);
        CRasterDC dc(&canvas);
        view->DrawScreen(&dc);
    }
    void Click(int x, int y)
    {
        view->OnLButtonDown(x, y);
        view->OnLButtonUp(x, y);
        Pass();
    }

    std::unique_ptr<CQuestionView> view;

private:
    std::string m_strFolder;
    std::string m_strPrevious;
};
