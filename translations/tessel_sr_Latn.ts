<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sr_Latn" sourcelanguage="en">
<context>
    <name>QMessageBox</name>
    <message>
        <source>Information</source>
        <translation>Informacija</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>in</source>
        <translation>ulaz</translation>
    </message>
    <message>
        <source>out</source>
        <translation>izlaz</translation>
    </message>
</context>
<context>
    <name>Records</name>
    <message>
        <source>a value is required</source>
        <translation>vrednost je obavezna</translation>
    </message>
    <message>
        <source>not a whole number</source>
        <translation>nije ceo broj</translation>
    </message>
    <message>
        <source>must lie between %1 and %2</source>
        <translation>mora biti između %1 i %2</translation>
    </message>
    <message>
        <source>not a number</source>
        <translation>nije broj</translation>
    </message>
    <message>
        <source>too large</source>
        <translation>prevelik</translation>
    </message>
    <message>
        <source>longer than %1 characters</source>
        <translation>duže od %1 znakova</translation>
    </message>
    <message>
        <source>not UTF-8 text</source>
        <translation>nije UTF-8 tekst</translation>
    </message>
    <message>
        <source>more than %1 rows</source>
        <translation>više od %1 redova</translation>
    </message>
    <message>
        <source>Line %1, column &quot;%2&quot;: %3</source>
        <translation>Red %1, kolona &quot;%2&quot;: %3</translation>
    </message>
    <message>
        <source>unknown field &quot;%1&quot;</source>
        <translation>nepoznato polje &quot;%1&quot;</translation>
    </message>
    <message>
        <source>field &quot;%1&quot;: %2</source>
        <translation>polje &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>no &quot;%1&quot;</source>
        <translation>nema &quot;%1&quot;</translation>
    </message>
    <message>
        <source>%1 %2 repeats</source>
        <translation>%1 %2 se ponavlja</translation>
    </message>
    <message>
        <source>parameters</source>
        <translation>parametri</translation>
    </message>
    <message>
        <source>keys</source>
        <translation>tasteri</translation>
    </message>
    <message>
        <source>operators</source>
        <translation>operateri</translation>
    </message>
    <message>
        <source>articles</source>
        <translation>artikli</translation>
    </message>
    <message>
        <source>clients</source>
        <translation>kupci</translation>
    </message>
    <message>
        <source>not a numbered section</source>
        <translation>nije odeljak sa brojevima</translation>
    </message>
    <message>
        <source>key %1</source>
        <translation>taster %1</translation>
    </message>
    <message>
        <source>operator %1</source>
        <translation>operater %1</translation>
    </message>
    <message>
        <source>PLU %1</source>
        <translation>PLU %1</translation>
    </message>
    <message>
        <source>client %1</source>
        <translation>kupac %1</translation>
    </message>
    <message>
        <source>added</source>
        <translation>dodat</translation>
    </message>
    <message>
        <source>removed</source>
        <translation>uklonjen</translation>
    </message>
    <message>
        <source>changed</source>
        <translation>izmenjen</translation>
    </message>
    <message>
        <source>Line %1, column %2</source>
        <translation>Red %1, kolona %2</translation>
    </message>
    <message>
        <source>%1 is not a text</source>
        <translation>%1 nije tekst</translation>
    </message>
    <message>
        <source>%1 is not an object</source>
        <translation>%1 nije objekat</translation>
    </message>
    <message>
        <source>parameter &quot;%1&quot;</source>
        <translation>parametar &quot;%1&quot;</translation>
    </message>
    <message>
        <source>%1 is not a parameter a restore can write</source>
        <translation>%1 nije parametar koji vraćanje može da upiše</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; is not one of its values</source>
        <translation>%1: &quot;%2&quot; nije jedna od njegovih vrednosti</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a list</source>
        <translation>&quot;%1&quot; nije lista</translation>
    </message>
    <message>
        <source>%1 record %2</source>
        <translation>%1, zapis %2</translation>
    </message>
    <message>
        <source>%1 field &quot;%2&quot;</source>
        <translation>%1, polje &quot;%2&quot;</translation>
    </message>
    <message>
        <source>this is not a Tessel backup</source>
        <translation>ovo nije rezervna kopija programa Tessel</translation>
    </message>
    <message>
        <source>the backup has no valid format version</source>
        <translation>rezervna kopija nema ispravnu verziju formata</translation>
    </message>
    <message>
        <source>the backup was written in format version %1 by a newer version of Tessel; this version reads format versions up to %2</source>
        <translation>rezervnu kopiju je u formatu verzije %1 upisala novija verzija programa Tessel; ova verzija čita formate do verzije %2</translation>
    </message>
    <message>
        <source>identification %1</source>
        <translation>identifikacija %1</translation>
    </message>
    <message>
        <source>%1 is not true or false</source>
        <translation>%1 nije logička vrednost</translation>
    </message>
    <message>
        <source>%1: the file is not valid JSON</source>
        <translation>%1: datoteka nije ispravan JSON</translation>
    </message>
    <message>
        <source>the backup does not hold what it should: %1</source>
        <translation>rezervna kopija ne sadrži ono što treba: %1</translation>
    </message>
    <message>
        <source>Cannot read %1</source>
        <translation>Ne mogu da pročitam %1</translation>
    </message>
    <message>
        <source>The backup is of a %1 register and this register is a %2; nothing was written</source>
        <translation>Rezervna kopija je sa kase %1, a ova kasa je %2; ništa nije upisano</translation>
    </message>
    <message>
        <source>Reading back what was written failed</source>
        <translation>Provera upisanog ponovnim čitanjem nije uspela</translation>
    </message>
    <message>
        <source>Input cash:</source>
        <translation>Ulaz gotovine:</translation>
    </message>
    <message>
        <source>Output cash:</source>
        <translation>Izlaz gotovine:</translation>
    </message>
    <message>
        <source>integer</source>
        <translation>ceo broj</translation>
    </message>
    <message>
        <source>text</source>
        <translation>tekst</translation>
    </message>
    <message>
        <source>currency</source>
        <translation>iznos</translation>
    </message>
    <message>
        <source>quantity</source>
        <translation>količina</translation>
    </message>
    <message>
        <source>exchange</source>
        <translation>kurs</translation>
    </message>
    <message>
        <source>%1, required</source>
        <translation>%1, obavezno</translation>
    </message>
    <message>
        <source>%1, %2..%3 characters</source>
        <translation>%1, %2..%3 znakova</translation>
    </message>
    <message>
        <source>Serial number</source>
        <translation>Serijski broj</translation>
    </message>
    <message>
        <source>SAM pin</source>
        <translation>SAM PIN</translation>
    </message>
    <message>
        <source>%1 is longer than %2 characters</source>
        <translation>%1 je duži od %2 znakova</translation>
    </message>
    <message>
        <source>no serial number</source>
        <translation>bez serijskog broja</translation>
    </message>
    <message>
        <source>serial number %1</source>
        <translation>serijski broj %1</translation>
    </message>
    <message>
        <source>fiscalized</source>
        <translation>fiskalizovana</translation>
    </message>
    <message>
        <source>not fiscalized</source>
        <translation>nije fiskalizovana</translation>
    </message>
    <message>
        <source>Field &quot;%1&quot;: &quot;%2&quot; is not a number.</source>
        <translation>Polje &quot;%1&quot;: &quot;%2&quot; nije broj.</translation>
    </message>
    <message>
        <source>Field &quot;%1&quot;: &quot;%2&quot; must not be negative.</source>
        <translation>Polje &quot;%1&quot;: &quot;%2&quot; ne sme biti negativno.</translation>
    </message>
    <message>
        <source>Field &quot;%1&quot;: &quot;%2&quot; must be at least %3.</source>
        <translation>Polje &quot;%1&quot;: &quot;%2&quot; mora biti najmanje %3.</translation>
    </message>
    <message>
        <source>Field &quot;%1&quot;: &quot;%2&quot; does not fit (at most %3).</source>
        <translation>Polje &quot;%1&quot;: &quot;%2&quot; je preveliko (najviše %3).</translation>
    </message>
    <message>
        <source>The bitmap file is truncated.</source>
        <translation>BMP datoteka je nepotpuna.</translation>
    </message>
    <message>
        <source>The bitmap header is unknown.</source>
        <translation>Zaglavlje BMP datoteke je nepoznato.</translation>
    </message>
    <message>
        <source>The file is not a bitmap.</source>
        <translation>Datoteka nije BMP slika.</translation>
    </message>
    <message>
        <source>Compressed bitmaps are not supported.</source>
        <translation>Komprimovane BMP slike nisu podržane.</translation>
    </message>
    <message>
        <source>A bitmap of %1 bits per pixel is not supported.</source>
        <translation>BMP slika sa %1 bita po pikselu nije podržana.</translation>
    </message>
    <message>
        <source>The bitmap&apos;s size %1 x %2 is not a picture size.</source>
        <translation>Veličina BMP slike %1 x %2 nije moguća veličina slike.</translation>
    </message>
    <message>
        <source>The bitmap&apos;s palette is damaged.</source>
        <translation>Paleta BMP slike je oštećena.</translation>
    </message>
    <message>
        <source>Value from data: %1</source>
        <translation>Vrednost iz podataka: %1</translation>
    </message>
    <message>
        <source>Error message from the errors engine: %1</source>
        <translation>Poruka o grešci iz kataloga grešaka: %1</translation>
    </message>
    <message>
        <source>Error code from data: %1</source>
        <translation>Kod greške iz podataka: %1</translation>
    </message>
    <message>
        <source>Incorrect check sum! Readed check sum: %1. Calc check sum: %2</source>
        <translation>Pogrešan kontrolni zbir! Pročitan kontrolni zbir: %1. Izračunat kontrolni zbir: %2</translation>
    </message>
    <message>
        <source>The register refused: %1. The other settings were saved.</source>
        <translation>Kasa je odbila: %1. Ostala podešavanja su upisana.</translation>
    </message>
    <message>
        <source>Paper size:</source>
        <translation>Širina papira:</translation>
    </message>
    <message>
        <source>SDC Buyer TIN &amp; VAT check</source>
        <translation>Provera PIB &amp; PDV kupca (SDC)</translation>
    </message>
    <message>
        <source>Automatic winter/summer time</source>
        <translation>Automatsko zimsko/letnje vreme</translation>
    </message>
    <message>
        <source>Winter/Summer time</source>
        <translation>Zimsko/letnje vreme</translation>
    </message>
    <message>
        <source>Network interface:</source>
        <translation>Mrežni interfejs:</translation>
    </message>
    <message>
        <source>Print contrast:</source>
        <translation>Kontrast štampe:</translation>
    </message>
    <message>
        <source>PLU turnover report type:</source>
        <translation>Vrsta izveštaja prometa PLU:</translation>
    </message>
    <message>
        <source>Enter amount before payment</source>
        <translation>Unos iznosa pre plaćanja</translation>
    </message>
    <message>
        <source>STL press before Total</source>
        <translation>STL pre TOTAL</translation>
    </message>
    <message>
        <source>Print non-fiscal printout</source>
        <translation>Štampa nefiskalnih isečaka</translation>
    </message>
    <message>
        <source>PLU stock control</source>
        <translation>Kontrola zaliha PLU</translation>
    </message>
    <message>
        <source>Control cash in safe</source>
        <translation>Kontrola gotovine u kasi</translation>
    </message>
    <message>
        <source>Turn off after Z report</source>
        <translation>Isključi posle Z izveštaja</translation>
    </message>
    <message>
        <source>Print operator name</source>
        <translation>Štampaj ime operatera</translation>
    </message>
    <message>
        <source>Clear display (milisec):</source>
        <translation>Brisanje displeja (ms):</translation>
    </message>
    <message>
        <source>Barcode count for items:</source>
        <translation>Broj bar-kodova po artiklu:</translation>
    </message>
    <message>
        <source>Pring barcode</source>
        <translation>Štampaj bar-kod</translation>
    </message>
    <message>
        <source>Auto-logout</source>
        <translation>Automatska odjava</translation>
    </message>
    <message>
        <source>&quot;Operator report&quot; after Z-report</source>
        <translation>&quot;Izveštaj operatera&quot; posle Z</translation>
    </message>
    <message>
        <source>&quot;Report PLU with turnovers&quot; after Z-report</source>
        <translation>&quot;Promet PLU&quot; posle Z</translation>
    </message>
    <message>
        <source>Clear PLU turnover after Z-report</source>
        <translation>Brisanje prometa PLU posle Z</translation>
    </message>
    <message>
        <source>Logical ID:</source>
        <translation>Logički ID:</translation>
    </message>
    <message>
        <source>Work with passwords</source>
        <translation>Rad sa lozinkama</translation>
    </message>
    <message>
        <source>Open drawer on every total</source>
        <translation>Otvori fioku na svaki TOTAL</translation>
    </message>
    <message>
        <source>Device off (0-15min.):</source>
        <translation>Isključenje (0-15 min.):</translation>
    </message>
    <message>
        <source>Backlight off (0-5min.):</source>
        <translation>Pozadinsko svetlo (0-5 min.):</translation>
    </message>
    <message>
        <source>Receipt print after payment</source>
        <translation>Štampa računa posle plaćanja</translation>
    </message>
    <message>
        <source>PC: Connection:</source>
        <translation>PC: Veza:</translation>
    </message>
    <message>
        <source>PC: Speed (RS232):</source>
        <translation>PC: Brzina (RS232):</translation>
    </message>
    <message>
        <source>PC: PC port:</source>
        <translation>PC: PC port:</translation>
    </message>
    <message>
        <source>LAN: DHCP</source>
        <translation>LAN: DHCP</translation>
    </message>
    <message>
        <source>LAN: IP:</source>
        <translation>LAN: IP:</translation>
    </message>
    <message>
        <source>LAN: Mask:</source>
        <translation>LAN: Maska:</translation>
    </message>
    <message>
        <source>LAN: Gateway:</source>
        <translation>LAN: Gateway:</translation>
    </message>
    <message>
        <source>LAN: DNS 1:</source>
        <translation>LAN: DNS 1:</translation>
    </message>
    <message>
        <source>LAN: DNS 2:</source>
        <translation>LAN: DNS 2:</translation>
    </message>
    <message>
        <source>LAN: Port:</source>
        <translation>LAN: Port:</translation>
    </message>
    <message>
        <source>LAN: LAN MAC:</source>
        <translation>LAN: LAN MAC:</translation>
    </message>
    <message>
        <source>Bluetooth: Enabled</source>
        <translation>Bluetooth: Uključen</translation>
    </message>
    <message>
        <source>Bluetooth: Discoverability</source>
        <translation>Bluetooth: Vidljiv</translation>
    </message>
    <message>
        <source>Bluetooth: Paring:</source>
        <translation>Bluetooth: Uparivanje:</translation>
    </message>
    <message>
        <source>Bluetooth: PIN:</source>
        <translation>Bluetooth: PIN:</translation>
    </message>
    <message>
        <source>Bluetooth: Firmware ver.:</source>
        <translation>Bluetooth: Verzija FW:</translation>
    </message>
    <message>
        <source>Bluetooth: Address:</source>
        <translation>Bluetooth: Adresa:</translation>
    </message>
    <message>
        <source>WiFi: DHCP</source>
        <translation>WiFi: DHCP</translation>
    </message>
    <message>
        <source>WiFi: IP:</source>
        <translation>WiFi: IP:</translation>
    </message>
    <message>
        <source>WiFi: Mask:</source>
        <translation>WiFi: Maska:</translation>
    </message>
    <message>
        <source>WiFi: Gateway:</source>
        <translation>WiFi: Gateway:</translation>
    </message>
    <message>
        <source>WiFi: DNS 1:</source>
        <translation>WiFi: DNS 1:</translation>
    </message>
    <message>
        <source>WiFi: DNS 2:</source>
        <translation>WiFi: DNS 2:</translation>
    </message>
    <message>
        <source>WiFi: MAC:</source>
        <translation>WiFi: MAC:</translation>
    </message>
    <message>
        <source>Disable surcharge key</source>
        <translation>Isključi taster za doplatu</translation>
    </message>
    <message>
        <source>Disable discount key</source>
        <translation>Isključi taster za popust</translation>
    </message>
    <message>
        <source>Surcharge sum:</source>
        <translation>Iznos doplate:</translation>
    </message>
    <message>
        <source>Surcharge %:</source>
        <translation>Doplata %:</translation>
    </message>
    <message>
        <source>Discount sum:</source>
        <translation>Iznos popusta:</translation>
    </message>
    <message>
        <source>Discount %:</source>
        <translation>Popust %:</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>&apos;%1&apos; nije ispravan ceo broj</translation>
    </message>
    <message>
        <source>Field &quot;%1&quot;: &quot;%2&quot; is not an IPv4 address (four numbers 0 to 255 joined by dots).</source>
        <translation>Polje &quot;%1&quot;: &quot;%2&quot; nije IPv4 adresa (četiri broja od 0 do 255 odvojena tačkama).</translation>
    </message>
    <message>
        <source>Field &quot;%1&quot;: &quot;%2&quot; is not a MAC address (12 hexadecimal digits).</source>
        <translation>Polje &quot;%1&quot;: &quot;%2&quot; nije MAC adresa (12 heksadecimalnih cifara).</translation>
    </message>
    <message>
        <source>Row %1: the register has no %2s to program.</source>
        <translation>Red %1: kasa nema zapisa (%2) za programiranje.</translation>
    </message>
    <message>
        <source>Row %1: %2 %3 is not a number from 1 to %4.</source>
        <translation>Red %1: %2 %3 nije broj od 1 do %4.</translation>
    </message>
    <message>
        <source>Row %1: %2 %3 appears twice.</source>
        <translation>Red %1: %2 %3 se pojavljuje dvaput.</translation>
    </message>
    <message>
        <source>Row %1: %2 %3 has no PLU.</source>
        <translation>Red %1: %2 %3 nema PLU.</translation>
    </message>
    <message>
        <source>TIN number format for ID &quot;%1&quot; is incorrect</source>
        <translation>Format PIB broja za ID &quot;%1&quot; nije ispravan</translation>
    </message>
    <message>
        <source>VAT number format for ID &quot;%1&quot; is incorrect</source>
        <translation>Format PDV broja za ID &quot;%1&quot; nije ispravan</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot;: %3</source>
        <translation>%1 &quot;%2&quot;: %3</translation>
    </message>
    <message>
        <source>client %1 after client %2</source>
        <translation>klijent %1 posle klijenta %2</translation>
    </message>
    <message>
        <source>not a register date and time: &quot;%1&quot;</source>
        <translation>nije datum i vreme kase: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>the register cannot take the date and time %1</source>
        <translation>kasa ne može da primi datum i vreme %1</translation>
    </message>
    <message>
        <source>Price</source>
        <translation>Cena</translation>
    </message>
    <message>
        <source>Device COM %1: Device type:</source>
        <translation>Uređaj COM %1: Vrsta uređaja:</translation>
    </message>
    <message>
        <source>Device COM %1: Speed:</source>
        <translation>Uređaj COM %1: Brzina:</translation>
    </message>
    <message>
        <source>Device COM %1: Protocol:</source>
        <translation>Uređaj COM %1: Protokol:</translation>
    </message>
    <message>
        <source>APN %1:</source>
        <translation>APN %1:</translation>
    </message>
    <message>
        <source>APN %1 user:</source>
        <translation>APN %1 korisnik:</translation>
    </message>
    <message>
        <source>APN %1 pass:</source>
        <translation>APN %1 lozinka:</translation>
    </message>
    <message>
        <source>WiFi network %1: SSID</source>
        <translation>WiFi mreža %1: SSID</translation>
    </message>
    <message>
        <source>WiFi network %1: Password</source>
        <translation>WiFi mreža %1: Lozinka</translation>
    </message>
    <message>
        <source>Operator %1: Name</source>
        <translation>Operater %1: Ime</translation>
    </message>
    <message>
        <source>Operator %1: Password</source>
        <translation>Operater %1: Lozinka</translation>
    </message>
    <message>
        <source>Operator %1: Access X report</source>
        <translation>Operater %1: Pristup X izveštaju</translation>
    </message>
    <message>
        <source>Operator %1: Access Z report</source>
        <translation>Operater %1: Pristup Z izveštaju</translation>
    </message>
    <message>
        <source>Operator %1: Access to programming</source>
        <translation>Operater %1: Pristup programiranju</translation>
    </message>
    <message>
        <source>Operator %1: Access to EJ</source>
        <translation>Operater %1: Pristup elektronskom žurnalu</translation>
    </message>
    <message>
        <source>Key %1: PLU</source>
        <translation>Taster %1: PLU</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Ne mogu da upišem %1: %2</translation>
    </message>
    <message>
        <source>must not be negative</source>
        <translation>ne sme biti negativan broj</translation>
    </message>
    <message>
        <source>more than %1 digits before the decimal point</source>
        <translation>više od %1 cifara pre decimalne tačke</translation>
    </message>
    <message>
        <source>VAT %1 is sent as tax group &quot;%2&quot; and reads back as VAT %3</source>
        <translation>PDV %1 se šalje kao poreska grupa &quot;%2&quot; i čita nazad kao PDV %3</translation>
    </message>
    <message>
        <source>only digits make a barcode</source>
        <translation>bar-kod sme imati samo cifre</translation>
    </message>
    <message>
        <source>the first line is not the header &quot;%1&quot;</source>
        <translation>prvi red nije zaglavlje &quot;%1&quot;</translation>
    </message>
    <message>
        <source>not column %1 of the header</source>
        <translation>nije kolona %1 zaglavlja</translation>
    </message>
    <message>
        <source>missing from the header</source>
        <translation>nedostaje u zaglavlju</translation>
    </message>
    <message>
        <source>%1 is also on line %2</source>
        <translation>%1 je i u redu %2</translation>
    </message>
    <message>
        <source>Row %1: %2 %3, column &quot;%4&quot;: %5</source>
        <translation>Red %1: %2 %3, kolona &quot;%4&quot;: %5</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>Parametri</translation>
    </message>
    <message>
        <source>%1 has no input %2; its inputs:%3</source>
        <translation>%1 nema ulaz %2; njegovi ulazi:%3</translation>
    </message>
    <message>
        <source>Field &quot;%1&quot;: bracketed names cannot be sent.</source>
        <translation>Polje &quot;%1&quot;: imena u uglastim zagradama ne mogu da se pošalju.</translation>
    </message>
    <message>
        <source>Logo</source>
        <translation>Logo</translation>
    </message>
    <message>
        <source>the control character %1 at character %2 cannot be sent</source>
        <translation>kontrolni znak %1 na mestu %2 ne može da se pošalje</translation>
    </message>
    <message>
        <source>&quot;%1&quot; at character %2 is not a character the register can store</source>
        <translation>&quot;%1&quot; na mestu %2 nije znak koji kasa može da sačuva</translation>
    </message>
    <message>
        <source>the text is not valid UTF-8 at byte %1</source>
        <translation>tekst nije ispravan UTF-8 na bajtu %1</translation>
    </message>
    <message>
        <source>Field &quot;%1&quot;: %2.</source>
        <translation>Polje &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>PLU</source>
        <translation>PLU</translation>
    </message>
    <message>
        <source>Discount/Surcharge</source>
        <translation>Popust/Doplata</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Operater</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Lozinka</translation>
    </message>
    <message>
        <source>IOSA</source>
        <translation>IOSA</translation>
    </message>
    <message>
        <source>Receipt number</source>
        <translation>Broj računa</translation>
    </message>
    <message>
        <source>Payment</source>
        <translation>Plaćanje</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Naziv</translation>
    </message>
    <message>
        <source>no such device</source>
        <translation>nema takvog uređaja</translation>
    </message>
    <message>
        <source>permission denied; ask for the right to open it</source>
        <translation>pristup odbijen; zatražite pravo da ga otvorite</translation>
    </message>
    <message>
        <source>permission denied; add yourself to the group %1 and log in again</source>
        <translation>pristup odbijen; dodajte sebe u grupu %1 i ponovo se prijavite</translation>
    </message>
    <message>
        <source>held by another program; close it first</source>
        <translation>drži ga drugi program; prvo ga zatvorite</translation>
    </message>
    <message>
        <source>held by the program %1; close it first</source>
        <translation>drži ga program %1; prvo ga zatvorite</translation>
    </message>
    <message>
        <source>not a serial port</source>
        <translation>nije serijski port</translation>
    </message>
    <message>
        <source>bytes that are no frame at %1 bit/s: likely the wrong speed or a modem line</source>
        <translation>bajtovi koji nisu okvir na %1 bit/s: verovatno pogrešna brzina ili modemska linija</translation>
    </message>
    <message>
        <source>the identification was refused (NAK) at %1 bit/s: check the register&apos;s protocol type</source>
        <translation>identifikacija je odbijena (NAK) na %1 bit/s: proverite tip protokola kase</translation>
    </message>
    <message>
        <source>no answer: check the cable, the speed and the register&apos;s PC interface (&quot;Connection:&quot; on its communication settings)</source>
        <translation>nema odgovora: proverite kabl, brzinu i PC interfejs kase (&quot;Veza:&quot; u podešavanjima komunikacije)</translation>
    </message>
    <message>
        <source>no answer at any speed: check the cable and the register&apos;s PC interface (&quot;Connection:&quot; on its communication settings)</source>
        <translation>nema odgovora ni na jednoj brzini: proverite kabl i PC interfejs kase (&quot;Veza:&quot; u podešavanjima komunikacije)</translation>
    </message>
    <message>
        <source>nothing listens there: check the address and the register&apos;s LAN port</source>
        <translation>tu niko ne sluša: proverite adresu i LAN port kase</translation>
    </message>
    <message>
        <source>cannot be reached: check the address and the network</source>
        <translation>nije dostupno: proverite adresu i mrežu</translation>
    </message>
    <message>
        <source>closed the connection at once: another program may be connected to the register</source>
        <translation>odmah je zatvorilo vezu: možda je drugi program povezan sa kasom</translation>
    </message>
    <message>
        <source>answers, but not as a register: check the port</source>
        <translation>odgovara, ali ne kao kasa: proverite port</translation>
    </message>
    <message>
        <source>took the connection but did not answer: check the port and the register&apos;s PC interface (&quot;Connection:&quot; on its communication settings)</source>
        <translation>prihvatilo je vezu, ali nije odgovorilo: proverite port i PC interfejs kase (&quot;Veza:&quot; u podešavanjima komunikacije)</translation>
    </message>
    <message>
        <source>the register answers in Type 1 frames: set the protocol type to 1 (ProtocolType in settings.ini)</source>
        <translation>kasa odgovara okvirima tipa 1: postavite tip protokola na 1 (ProtocolType u settings.ini)</translation>
    </message>
    <message>
        <source>the register answers in Type 2 frames: set the protocol type to 2 (ProtocolType in settings.ini)</source>
        <translation>kasa odgovara okvirima tipa 2: postavite tip protokola na 2 (ProtocolType u settings.ini)</translation>
    </message>
    <message>
        <source>answered, but the identification failed: %1</source>
        <translation>odgovorilo je, ali identifikacija nije uspela: %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no HOST:PORT: %2</source>
        <translation>&quot;%1&quot; nije HOST:PORT: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; appears twice in one object</source>
        <translation>&quot;%1&quot; se javlja dvaput u istom objektu</translation>
    </message>
    <message>
        <source>Line %1: &quot;%2&quot; appears twice in one object</source>
        <translation>Red %1: &quot;%2&quot; se javlja dvaput u istom objektu</translation>
    </message>
    <message>
        <source>Document %1 goes on past %2 lines without an end; the register does not answer as a journal is read</source>
        <translation>Dokument %1 ide dalje od %2 redova bez kraja; kasa ne odgovara kako se žurnal čita</translation>
    </message>
    <message>
        <source>operator %1&apos;s new password</source>
        <translation>novu lozinku operatera %1</translation>
    </message>
    <message>
        <source>%1; the answer was lost, but read back, the register holds %2 as it was sent</source>
        <translation>%1; odgovor je izgubljen, ali ponovno čitanje pokazuje da kasa čuva %2 onako kako je poslato</translation>
    </message>
    <message>
        <source>%1; the answer was lost, and read back, the register does not hold %2 as it was sent</source>
        <translation>%1; odgovor je izgubljen, a ponovno čitanje pokazuje da kasa ne čuva %2 onako kako je poslato</translation>
    </message>
    <message>
        <source>%1; the answer was lost and %2 could not be read back: it is in doubt whether it was written</source>
        <translation>%1; odgovor je izgubljen i %2 nije moglo ponovo da se pročita: nije sigurno da li je upisano</translation>
    </message>
</context>
<context>
    <name>TParamItems</name>
    <message>
        <source>Stay on Winter time</source>
        <translation>Ostani na zimskom vremenu</translation>
    </message>
    <message>
        <source>Stay on Summer time</source>
        <translation>Ostani na letnjem vremenu</translation>
    </message>
    <message>
        <source>Long</source>
        <translation>Dugi</translation>
    </message>
    <message>
        <source>Short</source>
        <translation>Kratki</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Automatski</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Nema</translation>
    </message>
    <message>
        <source>Barcode reader</source>
        <translation>Čitač bar-koda</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Vaga</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Displej</translation>
    </message>
    <message>
        <source>Unsecure</source>
        <translation>Nezaštićeno</translation>
    </message>
    <message>
        <source>Reset and save</source>
        <translation>Resetuj i sačuvaj</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Resetuj</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Tessel SRB configuration tool</source>
        <translation>Tessel SRB alat za podešavanje</translation>
    </message>
    <message>
        <source>Start a simulated register on a free loopback port and point the TCP/IP connection at it.</source>
        <translation>Pokreni simuliranu kasu na slobodnom lokalnom portu i usmeri TCP/IP vezu na nju.</translation>
    </message>
    <message>
        <source>Connect, save a PNG of every page into &lt;folder&gt; and quit.</source>
        <translation>Poveži se, sačuvaj PNG svake strane u &lt;folder&gt; i izađi.</translation>
    </message>
</context>
<context>
    <name>tessel::TBackupPage</name>
    <message>
        <source>Save backup...</source>
        <translation>Sačuvaj rezervnu kopiju...</translation>
    </message>
    <message>
        <source>Compare with register...</source>
        <translation>Uporedi sa kasom...</translation>
    </message>
    <message>
        <source>Restore...</source>
        <translation>Vrati iz kopije...</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Zapis</translation>
    </message>
    <message>
        <source>Register</source>
        <translation>Kasa</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datoteka</translation>
    </message>
    <message>
        <source>Open backup</source>
        <translation>Otvori rezervnu kopiju</translation>
    </message>
    <message>
        <source>%1: %2 different, %3 unchanged</source>
        <translation>%1: %2 različito, %3 nepromenjeno</translation>
    </message>
    <message>
        <source>The register holds what the file holds.</source>
        <translation>Kasa sadrži isto što i datoteka.</translation>
    </message>
    <message>
        <source>A restore writes %1 records.</source>
        <translation>Vraćanje upisuje %1 zapisa.</translation>
    </message>
    <message>
        <source>Save backup</source>
        <translation>Sačuvaj rezervnu kopiju</translation>
    </message>
    <message>
        <source>Keep the operators&apos; passwords in the file?</source>
        <translation>Sačuvati lozinke operatera u datoteci?</translation>
    </message>
    <message>
        <source>Saved to %1.</source>
        <translation>Sačuvano u %1.</translation>
    </message>
    <message>
        <source>The backup is of a %1 register and this register is a %2. Restore all the same?</source>
        <translation>Rezervna kopija je sa kase %1, a ova kasa je %2. Ipak vratiti?</translation>
    </message>
    <message>
        <source>Write %1 records to the register?</source>
        <translation>Upisati %1 zapisa u kasu?</translation>
    </message>
    <message>
        <source>Read back, these records are not as in the file.</source>
        <translation>Pri ponovnom čitanju ovi zapisi nisu kao u datoteci.</translation>
    </message>
    <message>
        <source>Stopped after %1 records.</source>
        <translation>Zaustavljeno posle %1 zapisa.</translation>
    </message>
    <message>
        <source>Written %1 records.</source>
        <translation>Upisano %1 zapisa.</translation>
    </message>
</context>
<context>
    <name>tessel::TCashPage</name>
    <message>
        <source>Execute</source>
        <translation>Izvrši</translation>
    </message>
    <message>
        <source>Input cash:</source>
        <translation>Ulaz gotovine:</translation>
    </message>
    <message>
        <source>Output cash:</source>
        <translation>Izlaz gotovine:</translation>
    </message>
    <message>
        <source>Cash in safe:</source>
        <translation>Gotovina u kasi:</translation>
    </message>
    <message>
        <source>Sum of input operations:</source>
        <translation>Zbir uplata:</translation>
    </message>
    <message>
        <source>Sum of output operations:</source>
        <translation>Zbir isplata:</translation>
    </message>
</context>
<context>
    <name>tessel::TClichePage</name>
    <message>
        <source>Datetime from PC</source>
        <translation>Vreme sa računara</translation>
    </message>
    <message>
        <source>Datetime from device</source>
        <translation>Vreme sa uređaja</translation>
    </message>
    <message>
        <source>Save datetime</source>
        <translation>Upiši vreme</translation>
    </message>
    <message>
        <source>Print diagnostic</source>
        <translation>Štampaj dijagnostiku</translation>
    </message>
</context>
<context>
    <name>tessel::TClientsPage</name>
    <message>
        <source>Read</source>
        <translation>Čitaj</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Upiši</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Obriši</translation>
    </message>
    <message>
        <source>Clear table</source>
        <translation>Očisti tabelu</translation>
    </message>
    <message>
        <source>Import...</source>
        <translation>Uvoz...</translation>
    </message>
    <message>
        <source>Export...</source>
        <translation>Izvoz...</translation>
    </message>
    <message>
        <source>Stop operation</source>
        <translation>Prekini</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Sve</translation>
    </message>
    <message>
        <source>From... To...</source>
        <translation>Od... do...</translation>
    </message>
    <message>
        <source>Selected in grid</source>
        <translation>Označeni u tabeli</translation>
    </message>
    <message>
        <source>Error in protocol!</source>
        <translation>Greška u protokolu!</translation>
    </message>
    <message>
        <source>Reading client...</source>
        <translation>Čitanje kupca...</translation>
    </message>
    <message>
        <source>Saving client...</source>
        <translation>Upis kupca...</translation>
    </message>
    <message>
        <source>client</source>
        <translation>kupac</translation>
    </message>
    <message>
        <source>Delete all clients, are you sure?</source>
        <translation>Brisanje svih kupaca, da li ste sigurni?</translation>
    </message>
    <message>
        <source>WARNING!</source>
        <translation>UPOZORENJE!</translation>
    </message>
    <message>
        <source>Clients deleted!</source>
        <translation>Kupci obrisani!</translation>
    </message>
    <message>
        <source>Clients deleted.</source>
        <translation>Kupci obrisani.</translation>
    </message>
    <message>
        <source>Selected clients deleted.</source>
        <translation>Označeni kupci obrisani.</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Izvoz</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV datoteke (*.csv)</translation>
    </message>
    <message>
        <source>Wrong file name.</source>
        <translation>Pogrešno ime datoteke.</translation>
    </message>
    <message>
        <source>Successful export to:</source>
        <translation>Uspešan izvoz u:</translation>
    </message>
    <message>
        <source>Importing will clear the table.</source>
        <translation>Uvoz će očistiti tabelu.</translation>
    </message>
</context>
<context>
    <name>tessel::TCommunicationPage</name>
    <message>
        <source>DHCP</source>
        <translation>DHCP</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Uključen</translation>
    </message>
    <message>
        <source>Discoverability</source>
        <translation>Vidljiv</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>Čitaj</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Upiši</translation>
    </message>
    <message>
        <source>PC</source>
        <translation>PC</translation>
    </message>
    <message>
        <source>Connection:</source>
        <translation>Veza:</translation>
    </message>
    <message>
        <source>Speed (RS232):</source>
        <translation>Brzina (RS232):</translation>
    </message>
    <message>
        <source>PC port:</source>
        <translation>PC port:</translation>
    </message>
    <message>
        <source>Port speed:</source>
        <translation>Brzina porta:</translation>
    </message>
    <message>
        <source>Device COM 1</source>
        <translation>COM 1 uređaja</translation>
    </message>
    <message>
        <source>Device COM 2</source>
        <translation>COM 2 uređaja</translation>
    </message>
    <message>
        <source>Device type:</source>
        <translation>Uređaj:</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>Brzina:</translation>
    </message>
    <message>
        <source>Protocol:</source>
        <translation>Protokol:</translation>
    </message>
    <message>
        <source>LAN</source>
        <translation>LAN</translation>
    </message>
    <message>
        <source>IP:</source>
        <translation>IP:</translation>
    </message>
    <message>
        <source>Mask:</source>
        <translation>Maska:</translation>
    </message>
    <message>
        <source>Gateway:</source>
        <translation>Gateway:</translation>
    </message>
    <message>
        <source>DNS 1:</source>
        <translation>DNS 1:</translation>
    </message>
    <message>
        <source>DNS 2:</source>
        <translation>DNS 2:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>LAN MAC:</source>
        <translation>LAN MAC:</translation>
    </message>
    <message>
        <source>Bluetooth</source>
        <translation>Bluetooth</translation>
    </message>
    <message>
        <source>Paring:</source>
        <translation>Uparivanje:</translation>
    </message>
    <message>
        <source>PIN:</source>
        <translation>PIN:</translation>
    </message>
    <message>
        <source>Firmware ver.:</source>
        <translation>Verzija FW:</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>Adresa:</translation>
    </message>
    <message>
        <source>Access point names (service mode)</source>
        <translation>APN (servisni režim)</translation>
    </message>
    <message>
        <source>APN 1:</source>
        <translation>APN 1:</translation>
    </message>
    <message>
        <source>APN 1 user:</source>
        <translation>APN 1 korisnik:</translation>
    </message>
    <message>
        <source>APN 1 pass:</source>
        <translation>APN 1 lozinka:</translation>
    </message>
    <message>
        <source>APN 2:</source>
        <translation>APN 2:</translation>
    </message>
    <message>
        <source>APN 2 user:</source>
        <translation>APN 2 korisnik:</translation>
    </message>
    <message>
        <source>APN 2 pass:</source>
        <translation>APN 2 lozinka:</translation>
    </message>
    <message>
        <source>SSID</source>
        <translation>SSID</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Lozinka</translation>
    </message>
    <message>
        <source>WiFi</source>
        <translation>WiFi</translation>
    </message>
    <message>
        <source>MAC:</source>
        <translation>MAC:</translation>
    </message>
    <message>
        <source>Nothing was saved. %1</source>
        <translation>Ništa nije upisano. %1</translation>
    </message>
    <message>
        <source>This save changes the connection in use (%1). Afterwards the tool must connect again with the new setting. Save?</source>
        <translation>Ovaj upis menja vezu koja se koristi (%1). Posle toga program mora ponovo da se poveže sa novim podešavanjem. Upisati?</translation>
    </message>
    <message>
        <source>The register refused: %1. The other settings were saved in the device.</source>
        <translation>Kasa je odbila: %1. Ostala podešavanja su upisana u uređaj.</translation>
    </message>
    <message>
        <source>The register now listens with %1. Connect again with the new setting.</source>
        <translation>Kasa sada sluša na %1. Povežite se ponovo sa novim podešavanjem.</translation>
    </message>
</context>
<context>
    <name>tessel::TConnectPage</name>
    <message>
        <source>Refresh</source>
        <translation>Osveži</translation>
    </message>
    <message>
        <source>TCP/IP</source>
        <translation>TCP/IP</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Poveži</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Otkaži</translation>
    </message>
    <message>
        <source>Look for serial ports again</source>
        <translation>Ponovo potraži serijske portove</translation>
    </message>
    <message>
        <source>COM port:</source>
        <translation>COM port:</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>Brzina:</translation>
    </message>
    <message>
        <source>IP:</source>
        <translation>IP:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Veza</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Prekini vezu</translation>
    </message>
</context>
<context>
    <name>tessel::TCorrectionsPage</name>
    <message>
        <source>Disable surcharge key</source>
        <translation>Isključi taster za doplatu</translation>
    </message>
    <message>
        <source>Disable discount key</source>
        <translation>Isključi taster za popust</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>Čitaj</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Upiši</translation>
    </message>
    <message>
        <source>Surcharge sum:</source>
        <translation>Iznos doplate:</translation>
    </message>
    <message>
        <source>Surcharge %:</source>
        <translation>Doplata %:</translation>
    </message>
    <message>
        <source>Discount sum:</source>
        <translation>Iznos popusta:</translation>
    </message>
    <message>
        <source>Discount %:</source>
        <translation>Popust %:</translation>
    </message>
</context>
<context>
    <name>tessel::TCustomPage</name>
    <message>
        <source>Execute</source>
        <translation>Izvrši</translation>
    </message>
    <message>
        <source>The TAB and Line Feed characters</source>
        <translation>Znakovi TAB i novi red</translation>
    </message>
    <message>
        <source>can be passed with [\t] and [\lf] or [tab], [lf]</source>
        <translation>se zadaju sa [\t] i [\lf] ili [tab], [lf]</translation>
    </message>
    <message>
        <source>Save log...</source>
        <translation>Sačuvaj dnevnik...</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Vreme</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>Komanda</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Podaci</translation>
    </message>
    <message>
        <source>Answer</source>
        <translation>Odgovor</translation>
    </message>
    <message>
        <source>Error code</source>
        <translation>Kod greške</translation>
    </message>
    <message>
        <source>Error text</source>
        <translation>Opis greške</translation>
    </message>
    <message>
        <source>Command:</source>
        <translation>Komanda:</translation>
    </message>
    <message>
        <source>Data:</source>
        <translation>Podaci:</translation>
    </message>
    <message>
        <source>Input (HEX):</source>
        <translation>Ulaz (HEX):</translation>
    </message>
    <message>
        <source>Output:</source>
        <translation>Izlaz:</translation>
    </message>
    <message>
        <source>Output (HEX):</source>
        <translation>Izlaz (HEX):</translation>
    </message>
    <message>
        <source>Custom command</source>
        <translation>Proizvoljna komanda</translation>
    </message>
    <message>
        <source>Command executed.</source>
        <translation>Komanda izvršena.</translation>
    </message>
    <message>
        <source>Save exchange log</source>
        <translation>Sačuvaj dnevnik razmene</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>Tekstualne datoteke (*.txt)</translation>
    </message>
    <message>
        <source>Cannot write &quot;%1&quot;.</source>
        <translation>Ne mogu da upišem &quot;%1&quot;.</translation>
    </message>
    <message numerus="yes">
        <source>%n described commands: %1</source>
        <translation>
            <numerusform>%n opisana komanda: %1</numerusform>
            <numerusform>%n opisane komande: %1</numerusform>
            <numerusform>%n opisanih komandi: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>&quot;%1&quot; at character %2 is not in the register&apos;s code page 1251 and goes out as &quot;?&quot;. Send it anyway?</source>
        <translation>&quot;%1&quot; na mestu %2 nije u kodnoj strani 1251 kase i šalje se kao &quot;?&quot;. Ipak poslati?</translation>
    </message>
</context>
<context>
    <name>tessel::TEJournalPage</name>
    <message>
        <source>By document number:</source>
        <translation>Po broju dokumenta:</translation>
    </message>
    <message>
        <source>From number:</source>
        <translation>Od broja:</translation>
    </message>
    <message>
        <source>To number:</source>
        <translation>Do broja:</translation>
    </message>
    <message>
        <source>Read EJ</source>
        <translation>Čitaj EŽ</translation>
    </message>
    <message>
        <source>Print EJ</source>
        <translation>Štampaj EŽ</translation>
    </message>
    <message>
        <source>Stop read</source>
        <translation>Prekini čitanje</translation>
    </message>
    <message>
        <source>Save EJ to file...</source>
        <translation>Sačuvaj EŽ u datoteku...</translation>
    </message>
    <message>
        <source>Start datetime:</source>
        <translation>Početno vreme:</translation>
    </message>
    <message>
        <source>End datetime:</source>
        <translation>Krajnje vreme:</translation>
    </message>
    <message>
        <source>&quot;From number&quot; cannot be bigger than &quot;To number&quot;</source>
        <translation>&quot;Od broja&quot; ne može biti veći od &quot;Do broja&quot;</translation>
    </message>
    <message>
        <source>End date cannot be smaller than start date!</source>
        <translation>Krajnji datum ne može biti pre početnog!</translation>
    </message>
    <message>
        <source>No documents in the period</source>
        <translation>Nema dokumenata u periodu</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>Tekstualne datoteke (*.txt)</translation>
    </message>
    <message>
        <source>EJ saved to: </source>
        <translation>EŽ sačuvan u: </translation>
    </message>
    <message>
        <source>Document %1 (%2 of %3), %4 lines</source>
        <translation>Dokument %1 (%2 od %3), redova: %4</translation>
    </message>
    <message>
        <source>Stopped in document %1; lines kept: %2.</source>
        <translation>Prekinuto u dokumentu %1; sačuvano redova: %2.</translation>
    </message>
    <message>
        <source>Stopped in document %1: %2; lines kept: %3.</source>
        <translation>Prekinuto u dokumentu %1: %2; sačuvano redova: %3.</translation>
    </message>
</context>
<context>
    <name>tessel::TExceptionReport</name>
    <message>
        <source>Exception in method &quot;%1&quot;:%2</source>
        <translation>Izuzetak u metodi &quot;%1&quot;:%2</translation>
    </message>
</context>
<context>
    <name>tessel::TFiscalizationPage</name>
    <message>
        <source>Save serial</source>
        <translation>Upiši serijski broj</translation>
    </message>
    <message>
        <source>Fiscalization</source>
        <translation>Fiskalizacija</translation>
    </message>
    <message>
        <source>Serial number:</source>
        <translation>Serijski broj:</translation>
    </message>
    <message>
        <source>SAM pin:</source>
        <translation>SAM PIN:</translation>
    </message>
    <message>
        <source>Serial cannot be changed. Are you sure?</source>
        <translation>Serijski broj se ne može menjati. Da li ste sigurni?</translation>
    </message>
    <message>
        <source>Serial number to write: %1</source>
        <translation>Serijski broj za upis: %1</translation>
    </message>
    <message>
        <source>Set serial number first.</source>
        <translation>Prvo upišite serijski broj.</translation>
    </message>
    <message>
        <source>Fiscalization. Are you sure?</source>
        <translation>Fiskalizacija. Da li ste sigurni?</translation>
    </message>
    <message>
        <source>Fiscalize with serial number: %1</source>
        <translation>Fiskalizovati sa serijskim brojem: %1</translation>
    </message>
    <message>
        <source>Device fiscalized.</source>
        <translation>Uređaj je fiskalizovan.</translation>
    </message>
    <message>
        <source>Register: %1, %2, %3</source>
        <translation>Kasa: %1, %2, %3</translation>
    </message>
    <message>
        <source>no serial number</source>
        <translation>bez serijskog broja</translation>
    </message>
    <message>
        <source>serial number %1</source>
        <translation>serijski broj %1</translation>
    </message>
    <message>
        <source>fiscalized</source>
        <translation>fiskalizovana</translation>
    </message>
    <message>
        <source>not fiscalized</source>
        <translation>nije fiskalizovana</translation>
    </message>
</context>
<context>
    <name>tessel::TItemsPage</name>
    <message>
        <source>Read...</source>
        <translation>Čitaj...</translation>
    </message>
    <message>
        <source>Save...</source>
        <translation>Upiši...</translation>
    </message>
    <message>
        <source>Delete...</source>
        <translation>Obriši...</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Očisti</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Skip gaps</source>
        <translation>Bez praznina</translation>
    </message>
    <message>
        <source>Export...</source>
        <translation>Izvoz...</translation>
    </message>
    <message>
        <source>Import...</source>
        <translation>Uvoz...</translation>
    </message>
    <message>
        <source>Paste from Excel</source>
        <translation>Iz Excel-a</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Sve</translation>
    </message>
    <message>
        <source>From... To...</source>
        <translation>Od... do...</translation>
    </message>
    <message>
        <source>Selected in grid</source>
        <translation>Označeni u tabeli</translation>
    </message>
    <message>
        <source>Reading all articles asks the register for the next programmed one instead of reading every number</source>
        <translation>Čitanje svih artikala traži od kase sledeći programirani artikal umesto čitanja svakog broja</translation>
    </message>
    <message>
        <source>Delete all items, are you sure?</source>
        <translation>Brisanje svih artikala, da li ste sigurni?</translation>
    </message>
    <message>
        <source>WARNING!</source>
        <translation>UPOZORENJE!</translation>
    </message>
    <message>
        <source>Items deleted.</source>
        <translation>Artikli obrisani.</translation>
    </message>
    <message>
        <source>Delete record?</source>
        <translation>Obrisati zapis?</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Izvoz</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV datoteke (*.csv)</translation>
    </message>
    <message>
        <source>Wrong file name.</source>
        <translation>Pogrešno ime datoteke.</translation>
    </message>
    <message>
        <source>Successful export to: </source>
        <translation>Uspešan izvoz u: </translation>
    </message>
    <message>
        <source>PLU</source>
        <translation>PLU</translation>
    </message>
</context>
<context>
    <name>tessel::TKeysPage</name>
    <message>
        <source>Read</source>
        <translation>Čitaj</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Upiši</translation>
    </message>
    <message>
        <source>To multi-select, use &quot;Ctrl&quot; and left click</source>
        <translation>Za višestruki izbor koristite &quot;Ctrl&quot; i levi klik</translation>
    </message>
    <message>
        <source>key</source>
        <translation>taster</translation>
    </message>
    <message>
        <source>Delete record?</source>
        <translation>Obrisati zapis?</translation>
    </message>
</context>
<context>
    <name>tessel::TLogoPanel</name>
    <message>
        <source>Bitmap BPP (bit depth) should be &quot;1&quot;</source>
        <translation>BPP slike (dubina boje) treba da bude &quot;1&quot;</translation>
    </message>
    <message>
        <source>Load logo...</source>
        <translation>Učitaj logo...</translation>
    </message>
    <message>
        <source>Delete logo</source>
        <translation>Obriši logo</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Logo</source>
        <translation>Logo</translation>
    </message>
    <message>
        <source>Dithering</source>
        <translation>Rasterizacija</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>Prag</translation>
    </message>
    <message>
        <source>Other pictures in black and white by:</source>
        <translation>Ostale slike u crno-belo putem:</translation>
    </message>
    <message>
        <source>Threshold (0-256):</source>
        <translation>Prag (0-256):</translation>
    </message>
    <message>
        <source>MAX image size is %1</source>
        <translation>Najveća veličina slike je %1</translation>
    </message>
    <message>
        <source>Load logo</source>
        <translation>Učitaj logo</translation>
    </message>
    <message>
        <source>Pictures (*.bmp *.png *.jpg *.jpeg);;bmp (*.bmp)</source>
        <translation>Slike (*.bmp *.png *.jpg *.jpeg);;bmp (*.bmp)</translation>
    </message>
    <message>
        <source>Cannot read &quot;%1&quot;.</source>
        <translation>Ne mogu da pročitam &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Logo loaded.</source>
        <translation>Logo učitan.</translation>
    </message>
    <message>
        <source>The picture is shown as the logo it becomes, %1 in black and white. Send it?</source>
        <translation>Slika je prikazana kao logo koji će postati, %1 u crno-belo. Poslati je?</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a picture: %2</source>
        <translation>&quot;%1&quot; nije slika: %2</translation>
    </message>
    <message>
        <source>Cannot create folder &quot;%1&quot;.</source>
        <translation>Ne mogu da napravim folder &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Cannot write &quot;%1&quot;.</source>
        <translation>Ne mogu da upišem &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Logo deleted.</source>
        <translation>Logo obrisan.</translation>
    </message>
    <message>
        <source>The upload was stopped; the register keeps its logo.</source>
        <translation>Slanje je prekinuto; kasa zadržava svoj logo.</translation>
    </message>
</context>
<context>
    <name>tessel::TOperatorsModel</name>
    <message>
        <source>Yes</source>
        <translation>Da</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Ne</translation>
    </message>
</context>
<context>
    <name>tessel::TOperatorsPage</name>
    <message>
        <source>Read</source>
        <translation>Čitaj</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Upiši</translation>
    </message>
    <message>
        <source>Clear table</source>
        <translation>Očisti tabelu</translation>
    </message>
    <message>
        <source>Import...</source>
        <translation>Uvoz...</translation>
    </message>
    <message>
        <source>Export...</source>
        <translation>Izvoz...</translation>
    </message>
    <message>
        <source>operator</source>
        <translation>operater</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Izvoz</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV datoteke (*.csv)</translation>
    </message>
    <message>
        <source>Wrong file name.</source>
        <translation>Pogrešno ime datoteke.</translation>
    </message>
    <message>
        <source>Successful export to:</source>
        <translation>Uspešan izvoz u:</translation>
    </message>
</context>
<context>
    <name>tessel::TParamsPage</name>
    <message>
        <source>SDC Buyer TIN &amp;&amp; VAT check</source>
        <translation>Provera PIB &amp;&amp; PDV kupca (SDC)</translation>
    </message>
    <message>
        <source>Automatic winter/summer time</source>
        <translation>Automatsko zimsko/letnje vreme</translation>
    </message>
    <message>
        <source>Enter amount before payment</source>
        <translation>Unos iznosa pre plaćanja</translation>
    </message>
    <message>
        <source>STL press before Total</source>
        <translation>STL pre TOTAL</translation>
    </message>
    <message>
        <source>Print non-fiscal printout</source>
        <translation>Štampa nefiskalnih isečaka</translation>
    </message>
    <message>
        <source>PLU stock control</source>
        <translation>Kontrola zaliha PLU</translation>
    </message>
    <message>
        <source>Control cash in safe</source>
        <translation>Kontrola gotovine u kasi</translation>
    </message>
    <message>
        <source>Turn off after Z report</source>
        <translation>Isključi posle Z izveštaja</translation>
    </message>
    <message>
        <source>Print operator name</source>
        <translation>Štampaj ime operatera</translation>
    </message>
    <message>
        <source>Pring barcode</source>
        <translation>Štampaj bar-kod</translation>
    </message>
    <message>
        <source>Auto-logout</source>
        <translation>Automatska odjava</translation>
    </message>
    <message>
        <source>&quot;Operator report&quot; after Z-report</source>
        <translation>&quot;Izveštaj operatera&quot; posle Z</translation>
    </message>
    <message>
        <source>&quot;Report PLU with turnovers&quot; after Z-report</source>
        <translation>&quot;Promet PLU&quot; posle Z</translation>
    </message>
    <message>
        <source>Clear PLU turnover after Z-report</source>
        <translation>Brisanje prometa PLU posle Z</translation>
    </message>
    <message>
        <source>Work with passwords</source>
        <translation>Rad sa lozinkama</translation>
    </message>
    <message>
        <source>Open drawer on every total</source>
        <translation>Otvori fioku na svaki TOTAL</translation>
    </message>
    <message>
        <source>Receipt print after payment</source>
        <translation>Štampa računa posle plaćanja</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>Čitaj</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Upiši</translation>
    </message>
    <message>
        <source>Winter/Summer time</source>
        <translation>Zimsko/letnje vreme</translation>
    </message>
    <message>
        <source>Stay on Winter time</source>
        <translation>Ostani na zimskom vremenu</translation>
    </message>
    <message>
        <source>Stay on Summer time</source>
        <translation>Ostani na letnjem vremenu</translation>
    </message>
    <message>
        <source>PLU turnover report type:</source>
        <translation>Vrsta izveštaja prometa PLU:</translation>
    </message>
    <message>
        <source>Long</source>
        <translation>Dugi</translation>
    </message>
    <message>
        <source>Short</source>
        <translation>Kratki</translation>
    </message>
    <message>
        <source>Paper size:</source>
        <translation>Širina papira:</translation>
    </message>
    <message>
        <source>Network interface:</source>
        <translation>Mrežni interfejs:</translation>
    </message>
    <message>
        <source>Print contrast:</source>
        <translation>Kontrast štampe:</translation>
    </message>
    <message>
        <source>Clear display (milisec):</source>
        <translation>Brisanje displeja (ms):</translation>
    </message>
    <message>
        <source>Barcode count for items:</source>
        <translation>Broj bar-kodova po artiklu:</translation>
    </message>
    <message>
        <source>Logical ID:</source>
        <translation>Logički ID:</translation>
    </message>
    <message>
        <source>Device off (0-15min.):</source>
        <translation>Isključenje (0-15 min.):</translation>
    </message>
    <message>
        <source>Backlight off (0-5min.):</source>
        <translation>Pozadinsko svetlo (0-5 min.):</translation>
    </message>
</context>
<context>
    <name>tessel::TRecordPages</name>
    <message>
        <source>Importing will clear the current table.</source>
        <translation>Uvoz će očistiti trenutnu tabelu.</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Uvoz</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV datoteke (*.csv)</translation>
    </message>
    <message>
        <source>File does not exist.</source>
        <translation>Datoteka ne postoji.</translation>
    </message>
    <message>
        <source>%1 was not written: %2</source>
        <translation>%1 nije upisan: %2</translation>
    </message>
    <message>
        <source>Windows-1251 (Cyrillic)</source>
        <translation>Windows-1251 (ćirilica)</translation>
    </message>
    <message>
        <source>Windows-1250 (Latin)</source>
        <translation>Windows-1250 (latinica)</translation>
    </message>
    <message>
        <source>The file is not UTF-8. Read as %1 it begins:

%2

Is this text right?</source>
        <translation>Datoteka nije UTF-8. Pročitana kao %1 počinje ovako:

%2

Da li je tekst ispravan?</translation>
    </message>
    <message>
        <source>File encoding</source>
        <translation>Kodiranje datoteke</translation>
    </message>
    <message>
        <source>(and %1 more)</source>
        <translation>(i još %1)</translation>
    </message>
</context>
<context>
    <name>tessel::TRegisterFinder</name>
    <message>
        <source>Find register</source>
        <translation>Pronađi kasu</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Probe every serial port at every speed, and the TCP/IP address when it is ticked</source>
        <translation>Ispitaj svaki serijski port na svakoj brzini, i TCP/IP adresu kada je označena</translation>
    </message>
    <message>
        <source>Click a register to fill in its connection</source>
        <translation>Kliknite kasu da biste popunili njenu vezu</translation>
    </message>
    <message>
        <source>fiscalized</source>
        <translation>fiskalizovana</translation>
    </message>
    <message>
        <source>not fiscalized</source>
        <translation>nije fiskalizovana</translation>
    </message>
    <message>
        <source>Stopped before every port was tried.</source>
        <translation>Zaustavljeno pre nego što su svi portovi isprobani.</translation>
    </message>
    <message>
        <source>No register found.</source>
        <translation>Nije pronađena nijedna kasa.</translation>
    </message>
    <message>
        <source>Registers found: %1</source>
        <translation>Pronađeno kasa: %1</translation>
    </message>
    <message>
        <source>no serial number</source>
        <translation>bez serijskog broja</translation>
    </message>
    <message>
        <source>serial %1</source>
        <translation>serijski broj %1</translation>
    </message>
    <message>
        <source>%1 - %2, %3, %4, protocol %5</source>
        <translation>%1 - %2, %3, %4, protokol %5</translation>
    </message>
</context>
<context>
    <name>tessel::TShell</name>
    <message>
        <source>The data was saved in the device.</source>
        <translation>Podaci su upisani u uređaj.</translation>
    </message>
    <message>
        <source>Are you sure?</source>
        <translation>Da li ste sigurni?</translation>
    </message>
</context>
<context>
    <name>tessel::TStockGroupsPage</name>
    <message>
        <source>Read</source>
        <translation>Čitaj</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Upiši</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Naziv</translation>
    </message>
</context>
<context>
    <name>tessel::TTestPage</name>
    <message>
        <source>Cash</source>
        <translation>Gotovina</translation>
    </message>
    <message>
        <source>Card</source>
        <translation>Kartica</translation>
    </message>
    <message>
        <source>Cheque</source>
        <translation>Ček</translation>
    </message>
    <message>
        <source>Virman</source>
        <translation>Virman</translation>
    </message>
    <message>
        <source>Test item</source>
        <translation>Probni artikal</translation>
    </message>
    <message>
        <source>Add item to printer</source>
        <translation>Upiši artikal u kasu</translation>
    </message>
    <message>
        <source>Get item from printer</source>
        <translation>Čitaj artikal iz kase</translation>
    </message>
    <message>
        <source>Test fiscal receipt</source>
        <translation>Probni fiskalni račun</translation>
    </message>
    <message>
        <source>Test reclamation BON</source>
        <translation>Probni račun reklamacije</translation>
    </message>
    <message>
        <source>Restart device</source>
        <translation>Restartuj uređaj</translation>
    </message>
    <message>
        <source>Tax group &quot;A&quot;</source>
        <translation>Poreska grupa &quot;A&quot;</translation>
    </message>
    <message>
        <source>Tax group &quot;E&quot;</source>
        <translation>Poreska grupa &quot;E&quot;</translation>
    </message>
    <message>
        <source>Tax group &quot;J&quot;</source>
        <translation>Poreska grupa &quot;J&quot;</translation>
    </message>
    <message>
        <source>Tax group &quot;K&quot;</source>
        <translation>Poreska grupa &quot;K&quot;</translation>
    </message>
    <message>
        <source>Tax group &quot;M&quot;</source>
        <translation>Poreska grupa &quot;M&quot;</translation>
    </message>
    <message>
        <source>Test receipt</source>
        <translation>Probni račun</translation>
    </message>
    <message>
        <source>Reclamation receipt</source>
        <translation>Račun reklamacije</translation>
    </message>
    <message>
        <source>PLU</source>
        <translation>PLU</translation>
    </message>
    <message>
        <source>Price</source>
        <translation>Cena</translation>
    </message>
    <message>
        <source>Item name</source>
        <translation>Naziv artikla</translation>
    </message>
    <message>
        <source>Choose tax group</source>
        <translation>Izaberite poresku grupu</translation>
    </message>
    <message>
        <source>Payment type</source>
        <translation>Način plaćanja</translation>
    </message>
    <message>
        <source>Discount/surcharge %:</source>
        <translation>Popust/doplata %:</translation>
    </message>
    <message>
        <source>IOSA number</source>
        <translation>IOSA broj</translation>
    </message>
    <message>
        <source>Operator:</source>
        <translation>Operater:</translation>
    </message>
    <message>
        <source>Operator password:</source>
        <translation>Lozinka operatera:</translation>
    </message>
    <message>
        <source>Receipt number</source>
        <translation>Broj računa</translation>
    </message>
    <message>
        <source>Enter IOSA number</source>
        <translation>Unesite IOSA broj</translation>
    </message>
    <message>
        <source>Enter PLU number</source>
        <translation>Unesite PLU broj</translation>
    </message>
    <message>
        <source>Enter Receipt number</source>
        <translation>Unesite broj računa</translation>
    </message>
</context>
<context>
    <name>tessel::TfmMainSRB</name>
    <message>
        <source>Tessel SRB</source>
        <translation>Tessel SRB</translation>
    </message>
    <message>
        <source>Status: </source>
        <translation>Stanje: </translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datoteka</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Izlaz</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Pomoć</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;O programu</translation>
    </message>
    <message>
        <source>About Tessel SRB</source>
        <translation>O programu Tessel SRB</translation>
    </message>
    <message>
        <source>Tessel SRB configuration tool
Version %1

Licence: proprietary; all rights reserved by the Tessel SRB developers.

No register at hand? Start tessel-config --simulator: a simulated register starts on this computer and the TCP/IP fields point at it.</source>
        <translation>Tessel SRB alat za podešavanje
Verzija %1

Licenca: vlasnička; sva prava zadržavaju autori programa Tessel SRB.

Nemate kasu pri ruci? Pokrenite tessel-config --simulator: na ovom računaru se pokreće simulirana kasa, a TCP/IP polja se usmeravaju na nju.</translation>
    </message>
    <message>
        <source>Not connected.</source>
        <translation>Nije povezano.</translation>
    </message>
    <message>
        <source> Connecting ... </source>
        <translation> Povezivanje ... </translation>
    </message>
    <message>
        <source>Connected.</source>
        <translation>Povezano.</translation>
    </message>
    <message>
        <source>Connection lost.</source>
        <translation>Veza je prekinuta.</translation>
    </message>
    <message>
        <source>Device setup</source>
        <translation>Podešavanje uređaja</translation>
    </message>
    <message>
        <source>Date &amp; Logo</source>
        <translation>Datum i logo</translation>
    </message>
    <message>
        <source>Communication</source>
        <translation>Komunikacija</translation>
    </message>
    <message>
        <source>Parameters &amp; Format</source>
        <translation>Parametri i format</translation>
    </message>
    <message>
        <source>Fiscalization</source>
        <translation>Fiskalizacija</translation>
    </message>
    <message>
        <source>Items</source>
        <translation>Artikli</translation>
    </message>
    <message>
        <source>EJournal</source>
        <translation>Elektronski žurnal</translation>
    </message>
    <message>
        <source>Operators</source>
        <translation>Operateri</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>Tasteri</translation>
    </message>
    <message>
        <source>Clients</source>
        <translation>Kupci</translation>
    </message>
    <message>
        <source>Custom command</source>
        <translation>Proizvoljna komanda</translation>
    </message>
    <message>
        <source>Service</source>
        <translation>Servis</translation>
    </message>
    <message>
        <source>Cash in/out</source>
        <translation>Uplata/isplata gotovine</translation>
    </message>
    <message>
        <source>Discounts and surcharges</source>
        <translation>Popusti i doplate</translation>
    </message>
    <message>
        <source>Test receipts</source>
        <translation>Probni računi</translation>
    </message>
    <message>
        <source>Connect/Disconnect</source>
        <translation>Poveži/prekini vezu</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Jezik</translation>
    </message>
    <message>
        <source>Backup and restore</source>
        <translation>Rezervna kopija i vraćanje</translation>
    </message>
</context>
<context>
    <name>tessel::TfmSelect</name>
    <message>
        <source>All items</source>
        <translation>Svi artikli</translation>
    </message>
    <message>
        <source>Selected in grid</source>
        <translation>Označeni u tabeli</translation>
    </message>
    <message>
        <source>From:</source>
        <translation>Od:</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>Do:</translation>
    </message>
    <message>
        <source>Enter positive number</source>
        <translation>Unesite pozitivan broj</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Greška</translation>
    </message>
</context>
</TS>
