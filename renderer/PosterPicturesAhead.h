#pragma once

#include <functional>
#include <future>
#include <vector>

class GF_WachlarzDraw;

// The pictures a poster preview of gProjekt decodes the first time in a run, decoded ahead on
// threads of their own while the calling thread goes on drawing: the background's frame
// picture with the part it leaves clear, the ornament or the user's title picture, and the
// avatars of the boxes without a photograph. The drawing then finds them decoded, or waits for
// them, instead of decoding them one after the other. The threads touch only pictures and the
// frame's clear-area cache; the template collection is read here, on the calling thread. Every
// thread is joined when this is destroyed.
class PosterPicturesAhead {
public:
    explicit PosterPicturesAhead(const GF_WachlarzDraw& draw);
    ~PosterPicturesAhead();
    PosterPicturesAhead(const PosterPicturesAhead&) = delete;
    PosterPicturesAhead& operator=(const PosterPicturesAhead&) = delete;

private:
    void Start(std::function<void()> work);

    std::vector<std::future<void>> m_work;
};
