// The calculation history file over any bytes: it is read without failing, never yields more
// than its bound, every record it yields is one the program could have written (two stations
// for a minimal distance, places in range, a figure of whole kilometres), and what is read
// and written again reads back the same.

#include "FuzzSupport.h"

#include "history/CalculationHistory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *AData, size_t ASize)
{
    const QByteArray bytes = DysFuzz::Bytes(AData, ASize);
    const QList<TCalculationRecord> records = CalculationHistory::FromJson(bytes);
    FuzzCheck(records.size() <= CalculationHistory::MaxRecords, "bound");
    for (const TCalculationRecord &r : records) {
        FuzzCheck(r.Kind != TCalculationKind::Minimal || r.Stations.size() == 2, "two stations");
        FuzzCheck(r.Stations.size() >= 2, "both ends");
        FuzzCheck(r.Km >= 0 && r.Day.isValid() && r.Edition.isValid() && r.Made.isValid(), "fields");
        for (const TRecordedStation &s : r.Stations)
            FuzzCheck(s.Number > 0 && !s.Name.isEmpty() && s.Group >= 0 && s.Group <= 2 && s.Kind >= 0 && s.Kind <= 2,
                      "station");
    }
    FuzzCheck(CalculationHistory::FromJson(CalculationHistory::ToJson(records)) == records, "round trip");
    return 0;
}
