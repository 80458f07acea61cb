#pragma once

// Sex codes of persons: 0 woman, 1 man, anything else not given. The project's box colours
// and the renderer's drawing share these two tests.
constexpr bool IsMaleSex(int sex)
{
    return sex == 1;
}

constexpr bool IsFemaleSex(int sex)
{
    return sex == 0;
}
