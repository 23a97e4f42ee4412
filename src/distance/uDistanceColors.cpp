#include "uDistanceColors.h"

#include "uFrSelectGrid.h"

void TDistanceColors::SetFrGridColors(TFrSelectGrid *AFrame) const
{
    AFrame->SetNormalAndHighColors(GridBack, GridFont, GridHighBack, GridHighFont);
}
