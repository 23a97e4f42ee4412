/*
  The WOT database: the tariff-distance list in force on a date.

  Firebird 3, dialect 3, UTF8. Every table keeps a row per validity range (both ends
  inclusive); the program asks for the rows valid on its calculation date.
  Station numbers (ST_NUMER), station names (ST_NAZWA) and junction-to-junction distances
  (OD_ODLEGLOSC) are stored scrambled; SW_ODLEGLOSC and all other columns are plain.

  dystanser-cli import applies this script to a new database before loading the list.
  It also runs in isql as it stands (after a CREATE DATABASE).
*/

/* The editions of the list. */
CREATE TABLE T_OKRESY (
  OK_ID        INTEGER NOT NULL,
  OK_OD        DATE NOT NULL,
  OK_DO        DATE NOT NULL,
  CONSTRAINT PK_OKRESY PRIMARY KEY (OK_ID),
  CONSTRAINT CK_OKRESY_ZAKRES CHECK (OK_OD <= OK_DO)
);

/* Station functions (what a station handles), valid for every edition. */
CREATE TABLE T_CZYNNOSCI (
  CZ_ID        INTEGER NOT NULL,
  CZ_SYMBOL    VARCHAR(20) NOT NULL,
  CZ_OPIS      VARCHAR(250) NOT NULL,
  CONSTRAINT PK_CZYNNOSCI PRIMARY KEY (CZ_ID)
);

/* Stations, one row per validity range. ST_ST_ID is the station, ST_ID the row. */
CREATE TABLE T_STACJE (
  ST_ID        INTEGER NOT NULL,
  ST_ST_ID     INTEGER NOT NULL,
  ST_NUMER     INTEGER NOT NULL,              /* scrambled with the mask of (ST_ST_ID, ST_ID) */
  ST_NAZWA     VARCHAR(100) NOT NULL,         /* scrambled text */
  ST_GRANICZNA SMALLINT DEFAULT 0 NOT NULL,   /* > 0: border station */
  ST_TYP       SMALLINT DEFAULT 0 NOT NULL,   /* 0 standard gauge, 1 narrow gauge, 2 LHS */
  ST_CZASY     VARCHAR(250),                  /* opening times, free text */
  ST_DATA_OD   DATE NOT NULL,
  ST_DATA_DO   DATE NOT NULL,
  ST_AKTYWNA   SMALLINT DEFAULT 1 NOT NULL,   /* > 0: row in use */
  CONSTRAINT PK_STACJE PRIMARY KEY (ST_ID),
  CONSTRAINT CK_STACJE_TYP CHECK (ST_TYP IN (0, 1, 2)),
  CONSTRAINT CK_STACJE_ZAKRES CHECK (ST_DATA_OD <= ST_DATA_DO)
);
CREATE INDEX IX_STACJE_STACJA ON T_STACJE (ST_ST_ID, ST_DATA_OD);

/* Distances between junction stations; a row pairing a station with itself marks a station
   counted like a junction. */
CREATE TABLE T_ODLEGLOSCI (
  OD_ID        INTEGER NOT NULL,
  OD_ST_ST_ID1 INTEGER NOT NULL,
  OD_ST_ST_ID2 INTEGER NOT NULL,
  OD_ODLEGLOSC INTEGER NOT NULL,              /* scrambled with the mask of (ID1, ID2) */
  OD_DATA_OD   DATE NOT NULL,
  OD_DATA_DO   DATE NOT NULL,
  CONSTRAINT PK_ODLEGLOSCI PRIMARY KEY (OD_ID),
  CONSTRAINT CK_ODLEGLOSCI_ZAKRES CHECK (OD_DATA_OD <= OD_DATA_DO)
);
CREATE INDEX IX_ODLEGLOSCI_PARA ON T_ODLEGLOSCI (OD_ST_ST_ID1, OD_ST_ST_ID2, OD_DATA_OD);

/* Functions of stations. */
CREATE TABLE T_STACJE_CZYNNOSCI (
  SC_ST_ST_ID  INTEGER NOT NULL,
  SC_CZ_ID     INTEGER NOT NULL,
  SC_DATA_OD   DATE NOT NULL,
  SC_DATA_DO   DATE NOT NULL,
  CONSTRAINT PK_STACJE_CZYNNOSCI PRIMARY KEY (SC_ST_ST_ID, SC_CZ_ID, SC_DATA_OD),
  CONSTRAINT FK_STACJE_CZYNNOSCI_CZ FOREIGN KEY (SC_CZ_ID) REFERENCES T_CZYNNOSCI (CZ_ID),
  CONSTRAINT CK_STACJE_CZYNNOSCI_ZAKRES CHECK (SC_DATA_OD <= SC_DATA_DO)
);

/* Junction entries: the kilometres from an ordinary station to one of its junction
   stations (or to its transition station). */
CREATE TABLE T_STACJE_WEZLOWE (
  SW_NORM_ST_ST_ID INTEGER NOT NULL,
  SW_WEZL_ST_ST_ID INTEGER NOT NULL,
  SW_ODLEGLOSC     INTEGER NOT NULL,          /* plain kilometres */
  SW_DATA_OD       DATE NOT NULL,
  SW_DATA_DO       DATE NOT NULL,
  CONSTRAINT PK_STACJE_WEZLOWE PRIMARY KEY (SW_NORM_ST_ST_ID, SW_WEZL_ST_ST_ID, SW_DATA_OD),
  CONSTRAINT CK_STACJE_WEZLOWE_KM CHECK (SW_ODLEGLOSC >= 0),
  CONSTRAINT CK_STACJE_WEZLOWE_ZAKRES CHECK (SW_DATA_OD <= SW_DATA_DO)
);

COMMIT;

SET TERM ^ ;

/*
  The distance between two junction stations on a date, as stored (scrambled): the row for
  the pair in either order, with the identifier pair it was scrambled with. A junction
  station paired with itself without a row of its own is 0 km away from itself, scrambled
  the same way. No row at all when the list holds no distance for the pair.
  The mask is (ID1 * ID2) mod 2147483629 on 64 bits, the remainder with the product's sign;
  the program computes the very same.
*/
CREATE PROCEDURE SP_ODLEGLOSC_OBLICZ (
  AID1   INTEGER,
  AID2   INTEGER,
  ADATA  TIMESTAMP)
RETURNS (
  ID1          INTEGER,
  ID2          INTEGER,
  OD_ODLEGLOSC INTEGER)
AS
  DECLARE VARIABLE DZIEN DATE;
BEGIN
  DZIEN = CAST(ADATA AS DATE);

  FOR SELECT FIRST 1 OD.OD_ST_ST_ID1, OD.OD_ST_ST_ID2, OD.OD_ODLEGLOSC
        FROM T_ODLEGLOSCI OD
        WHERE OD.OD_ST_ST_ID1 = :AID1 AND OD.OD_ST_ST_ID2 = :AID2
          AND :DZIEN BETWEEN OD.OD_DATA_OD AND OD.OD_DATA_DO
      INTO :ID1, :ID2, :OD_ODLEGLOSC
  DO
  BEGIN
    SUSPEND;
    EXIT;
  END

  FOR SELECT FIRST 1 OD.OD_ST_ST_ID1, OD.OD_ST_ST_ID2, OD.OD_ODLEGLOSC
        FROM T_ODLEGLOSCI OD
        WHERE OD.OD_ST_ST_ID1 = :AID2 AND OD.OD_ST_ST_ID2 = :AID1
          AND :DZIEN BETWEEN OD.OD_DATA_OD AND OD.OD_DATA_DO
      INTO :ID1, :ID2, :OD_ODLEGLOSC
  DO
  BEGIN
    SUSPEND;
    EXIT;
  END

  /* A junction station is a station of the date without junction entries of its own. */
  IF (AID1 = AID2
      AND EXISTS (SELECT 1 FROM T_STACJE ST
                   WHERE ST.ST_ST_ID = :AID1 AND ST.ST_AKTYWNA > 0
                     AND :DZIEN BETWEEN ST.ST_DATA_OD AND ST.ST_DATA_DO)
      AND NOT EXISTS (SELECT 1 FROM T_STACJE_WEZLOWE SW
                       WHERE SW.SW_NORM_ST_ST_ID = :AID1
                         AND :DZIEN BETWEEN SW.SW_DATA_OD AND SW.SW_DATA_DO)) THEN
  BEGIN
    ID1 = AID1;
    ID2 = AID2;
    OD_ODLEGLOSC = BIN_XOR(0, CAST(MOD(CAST(AID1 AS BIGINT) * AID2, 2147483629) AS INTEGER));
    SUSPEND;
  END
END^

SET TERM ; ^

COMMIT;

/* The program reads as user DYS with role R_WOT, and only reads. */
CREATE ROLE R_WOT;

GRANT SELECT ON T_OKRESY TO ROLE R_WOT;
GRANT SELECT ON T_CZYNNOSCI TO ROLE R_WOT;
GRANT SELECT ON T_STACJE TO ROLE R_WOT;
GRANT SELECT ON T_ODLEGLOSCI TO ROLE R_WOT;
GRANT SELECT ON T_STACJE_CZYNNOSCI TO ROLE R_WOT;
GRANT SELECT ON T_STACJE_WEZLOWE TO ROLE R_WOT;
GRANT EXECUTE ON PROCEDURE SP_ODLEGLOSC_OBLICZ TO ROLE R_WOT;

GRANT SELECT ON T_ODLEGLOSCI TO PROCEDURE SP_ODLEGLOSC_OBLICZ;
GRANT SELECT ON T_STACJE TO PROCEDURE SP_ODLEGLOSC_OBLICZ;
GRANT SELECT ON T_STACJE_WEZLOWE TO PROCEDURE SP_ODLEGLOSC_OBLICZ;

GRANT R_WOT TO USER DYS;

COMMIT;
