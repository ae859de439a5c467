#pragma once

#include "canvas/CBitmap.h"
#include "canvas/CanvasDC.h"
#include "canvas/DeviceScale.h"
#include "canvas/raster/CRasterDC.h"
#include "platform/Services.h"
#include "quiz/CQuestionView.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <memory>
#include <string>

// A game folder of its own for a benchmark: a temporary folder with Data/question and Data/picture,
// made the current folder while it lives, with no services, so nothing is shown or launched. The
// benchmark writes its files, then starts the test object with Start().
class CBenchGame {
public:
    CBenchGame()
    {
        m_strFolder = testing_support::MakeTempFolder("zelvik-bench-").string();
        m_strPrevious = std::filesystem::current_path().string();
        std::filesystem::create_directories(m_strFolder + "/Data/question");
        std::filesystem::create_directories(m_strFolder + "/Data/picture");
        std::filesystem::current_path(m_strFolder);
        SetServices(CServices {});
    }
    ~CBenchGame()
    {
        view.reset();
        std::filesystem::current_path(m_strPrevious);
        std::filesystem::remove_all(m_strFolder);
    }
    CBenchGame(const CBenchGame&) = delete;
    CBenchGame& operator=(const CBenchGame&) = delete;

    void Start() { view = std::make_unique<CQuestionView>(); }

    // One redraw pass on a fresh canvas, as the window's timer runs it.
    void Pass()
    {
        CBitmap canvas(640, 480);
        CCanvasDC dc(&canvas);
        view->DrawScreen(&dc);
    }
    // The same pass on the platform's own canvas (the system's GDI on Windows), drawn for a screen of
    // `scale` device pixels per logical pixel.
    void CanvasPassAtScale(double scale)
    {
        CBitmap canvas(DeviceEdge(640, scale), DeviceEdge(480, scale));
        CCanvasDC dc(&canvas, scale);
        view->DrawScreen(&dc);
    }
    // The same pass on the raster canvas of the Linux edition, drawn for a screen of `scale` device
    // pixels per logical pixel.
    void PassAtScale(double scale)
    {
        CBitmap canvas(DeviceEdge(640, scale), DeviceEdge(480, scale));
        CRasterDC dc(&canvas, scale);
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
