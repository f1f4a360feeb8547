// The ten screens of a run, created once at start-up and never rebuilt.
#pragma once

#include <memory>

#include "values/ValueModel.h"

class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm6;
class TForm7;
class TForm8;
class TForm9;
class TForm10;

class ScreenSet {
public:
    ScreenSet();
    ~ScreenSet();
    ScreenSet(const ScreenSet&) = delete;
    ScreenSet& operator=(const ScreenSet&) = delete;

    TForm1* form1;
    TForm2* form2;
    TForm3* form3;
    TForm4* form4;
    TForm5* form5;
    TForm6* form6;
    TForm7* form7;
    TForm9* form9;
    TForm10* form10;
    TForm8* form8;

private:
    // The tallies and the pick counter of "Как поживаешь?": they outlive the screens' openings.
    ValueRunState values_;
    std::unique_ptr<TForm1> main_;
};
