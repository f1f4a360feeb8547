#include "app/ScreenSet.h"

#include "app/Unit1.h"
#include "app/Unit10.h"
#include "app/Unit7.h"
#include "deeds/Unit5.h"
#include "rating/Unit3.h"
#include "rating/Unit4.h"
#include "rating/Unit6.h"
#include "rating/Unit8.h"
#include "values/Unit2.h"
#include "values/Unit9.h"

ScreenSet::ScreenSet() {
    // The order of creation is the program's: the first screen made is the main window, and
    // every other screen belongs to it.
    main_ = std::make_unique<TForm1>();
    form1 = main_.get();
    form2 = new TForm2(form1, values_);
    form3 = new TForm3(form1);
    form4 = new TForm4(form1);
    form5 = new TForm5(form1);
    form6 = new TForm6(form1);
    form7 = new TForm7(form1);
    form9 = new TForm9(form1, form2, values_);
    form10 = new TForm10(form1);
    form8 = new TForm8(form1);

    form2->setFreeChoice(form9);
    for (RatingScreen* rating :
         {static_cast<RatingScreen*>(form3), static_cast<RatingScreen*>(form4),
          static_cast<RatingScreen*>(form6), static_cast<RatingScreen*>(form8)})
        rating->setRefusalNotice(form10);

    TForm1::Targets targets;
    // The main menu finds each questionnaire's entry by the row its screen was made with.
    targets.questionnaires = {form2, form3, form4, form5, form6, form8};
    targets.reference = form7;
    targets.resetValueTallies = [this] { values_.tallies.Reset(); };
    form1->setTargets(targets);
}

ScreenSet::~ScreenSet() = default;
