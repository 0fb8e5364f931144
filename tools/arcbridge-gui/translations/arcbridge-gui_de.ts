<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="de">
<context>
    <name>QObject</name>
    <message>
        <source>Open archive</source>
        <translation>Archiv öffnen</translation>
    </message>
    <message>
        <source>The list of files in %1 is encrypted.</source>
        <translation>Die Dateiliste von %1 ist verschlüsselt.</translation>
    </message>
    <message>
        <source>%1 holds encrypted files.</source>
        <translation>%1 enthält verschlüsselte Dateien.</translation>
    </message>
    <message>
        <source>That password was wrong.</source>
        <translation>Dieses Passwort war falsch.</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Passwort:</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>File exists</source>
        <translation>Datei vorhanden</translation>
    </message>
    <message>
        <source>%1 is already there:
%2

Replace it with the archive's entry?</source>
        <translation>%1 ist bereits vorhanden:
%2

Durch den Eintrag aus dem Archiv ersetzen?</translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation>&amp;Ersetzen</translation>
    </message>
    <message>
        <source>&amp;Skip</source>
        <translation>Ü&amp;berspringen</translation>
    </message>
    <message>
        <source>Keep &amp;both (rename)</source>
        <translation>&amp;Beide behalten (umbenennen)</translation>
    </message>
    <message>
        <source>Do this for &amp;all remaining files</source>
        <translation>Für &amp;alle weiteren Dateien so verfahren</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>New name:</source>
        <translation>Neuer Name:</translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation><numerusform>und %n weitere</numerusform><numerusform>und %n weitere</numerusform></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Delete these entries from the archive? This cannot be undone.</source>
        <translation>Diese Einträge aus dem Archiv löschen? Das lässt sich nicht rückgängig machen.</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Add to the archive</source>
        <translation>Zum Archiv hinzufügen</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Add these to %1?</source>
        <translation>Diese zu %1 hinzufügen?</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>%1 is still running. Stop it and close the window?</source>
        <translation>%1 läuft noch. Abbrechen und das Fenster schließen?</translation>
    </message>
    <message>
        <source>&amp;Stop and close</source>
        <translation>&amp;Abbrechen und schließen</translation>
    </message>
    <message>
        <source>&amp;Keep running</source>
        <translation>&amp;Weiterlaufen lassen</translation>
    </message>
    <message>
        <source>Damaged archive</source>
        <translation>Beschädigtes Archiv</translation>
    </message>
    <message>
        <source>&amp;Extract the sound entries</source>
        <translation>&amp;Unbeschädigte Einträge entpacken</translation>
    </message>
    <message>
        <source>File changed</source>
        <translation>Datei geändert</translation>
    </message>
    <message>
        <source>%1 was changed. Put the changed file back into %2?</source>
        <translation>%1 wurde geändert. Die geänderte Datei zurück in %2 schreiben?</translation>
    </message>
    <message>
        <source>&amp;Update the archive</source>
        <translation>Archiv &amp;aktualisieren</translation>
    </message>
    <message>
        <source>&amp;Leave it</source>
        <translation>&amp;Nicht ändern</translation>
    </message>
</context>
<context>
    <name>gui</name>
    <message>
        <source>1 file</source>
        <translation>1 Datei</translation>
    </message>
    <message>
        <source>%1 files</source>
        <translation>%1 Dateien</translation>
    </message>
    <message>
        <source>1 folder</source>
        <translation>1 Ordner</translation>
    </message>
    <message>
        <source>%1 folders</source>
        <translation>%1 Ordner</translation>
    </message>
    <message>
        <source>1 symbolic link</source>
        <translation>1 symbolische Verknüpfung</translation>
    </message>
    <message>
        <source>%1 symbolic links</source>
        <translation>%1 symbolische Verknüpfungen</translation>
    </message>
    <message>
        <source>, %1, packed %2</source>
        <translation>, %1, gepackt %2</translation>
    </message>
    <message>
        <source>, encrypted</source>
        <translation>, verschlüsselt</translation>
    </message>
    <message>
        <source>, names in %1</source>
        <translation>, Namen in %1</translation>
    </message>
    <message>
        <source>%1 was stopped.</source>
        <translation>%1 wurde abgebrochen.</translation>
    </message>
    <message>
        <source>%1 failed.</source>
        <translation>%1 ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Archives (%1)</source>
        <translation>Archive (%1)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Cannot make a temporary folder in %1</source>
        <translation>In %1 lässt sich kein temporärer Ordner anlegen</translation>
    </message>
    <message>
        <source>%1: %2.</source>
        <translation>%1: %2.</translation>
    </message>
</context>
<context>
    <name>gui::CatalogueModel</name>
    <message>
        <source>Encrypted</source>
        <translation>Verschlüsselt</translation>
    </message>
    <message>
        <source>%1, a symbolic link to %2</source>
        <translation>%1, eine symbolische Verknüpfung auf %2</translation>
    </message>
    <message>
        <source>Not encrypted</source>
        <translation>Nicht verschlüsselt</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Packed</source>
        <translation>Gepackt</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Geändert</translation>
    </message>
    <message>
        <source>CRC</source>
        <translation>CRC</translation>
    </message>
    <message>
        <source>Link to</source>
        <translation>Verweist auf</translation>
    </message>
</context>
<context>
    <name>gui::CompressDialog</name>
    <message>
        <source>&amp;Solid</source>
        <translation>&amp;Solid</translation>
    </message>
    <message>
        <source>Encrypt file &amp;names</source>
        <translation>Datei&amp;namen verschlüsseln</translation>
    </message>
    <message>
        <source>Compress</source>
        <translation>Komprimieren</translation>
    </message>
    <message>
        <source>Add &amp;files…</source>
        <translation>&amp;Dateien hinzufügen …</translation>
    </message>
    <message>
        <source>Add f&amp;older…</source>
        <translation>&amp;Ordner hinzufügen …</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>&amp;Browse…</source>
        <translation>&amp;Durchsuchen …</translation>
    </message>
    <message>
        <source>Store</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Fastest</source>
        <translation>Am schnellsten</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation>Schnell</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>Maximal</translation>
    </message>
    <message>
        <source>Ultra</source>
        <translation>Ultra</translation>
    </message>
    <message>
        <source> MiB</source>
        <translation> MiB</translation>
    </message>
    <message>
        <source>One file</source>
        <translation>Eine Datei</translation>
    </message>
    <message>
        <source>Update entries of the same name</source>
        <translation>Gleichnamige Einträge aktualisieren</translation>
    </message>
    <message>
        <source>Add to the archive</source>
        <translation>Zum Archiv hinzufügen</translation>
    </message>
    <message>
        <source>Refuse an existing archive</source>
        <translation>Ein vorhandenes Archiv ablehnen</translation>
    </message>
    <message>
        <source>&amp;Archive:</source>
        <translation>&amp;Archiv:</translation>
    </message>
    <message>
        <source>&amp;Format:</source>
        <translation>&amp;Format:</translation>
    </message>
    <message>
        <source>&amp;Level:</source>
        <translation>&amp;Stufe:</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Passwort:</translation>
    </message>
    <message>
        <source>&amp;Volumes:</source>
        <translation>&amp;Teilarchive:</translation>
    </message>
    <message>
        <source>&amp;Existing archive:</source>
        <translation>&amp;Vorhandenes Archiv:</translation>
    </message>
    <message>
        <source>&amp;Compress</source>
        <translation>&amp;Komprimieren</translation>
    </message>
    <message>
        <source>Files to compress</source>
        <translation>Zu komprimierende Dateien</translation>
    </message>
    <message>
        <source>Folder to compress</source>
        <translation>Zu komprimierender Ordner</translation>
    </message>
    <message>
        <source>Archive</source>
        <translation>Archiv</translation>
    </message>
    <message>
        <source>Written to %1</source>
        <translation>Wird nach %1 geschrieben</translation>
    </message>
</context>
<context>
    <name>gui::DecisionDialog</name>
    <message>
        <source>For &amp;all remaining entries</source>
        <translation>Für &amp;alle weiteren Einträge</translation>
    </message>
    <message>
        <source>Where does this entry go?</source>
        <translation>Wohin kommt dieser Eintrag?</translation>
    </message>
    <message>
        <source>&amp;Main folder</source>
        <translation>&amp;Hauptordner</translation>
    </message>
    <message>
        <source>&amp;Other folder</source>
        <translation>&amp;Anderer Ordner</translation>
    </message>
    <message>
        <source>Other folder, &amp;last</source>
        <translation>Anderer Ordner, &amp;zuletzt</translation>
    </message>
    <message>
        <source>&amp;Skip</source>
        <translation>Ü&amp;berspringen</translation>
    </message>
</context>
<context>
    <name>gui::ExtractDialog</name>
    <message>
        <source>Into a &amp;folder named after the archive</source>
        <translation>In einen nach dem Archiv benannten &amp;Ordner</translation>
    </message>
    <message>
        <source>Extract</source>
        <translation>Entpacken</translation>
    </message>
    <message>
        <source>&amp;Browse…</source>
        <translation>&amp;Durchsuchen …</translation>
    </message>
    <message>
        <source>Extract into</source>
        <translation>Entpacken nach</translation>
    </message>
    <message>
        <source>Ask</source>
        <translation>Nachfragen</translation>
    </message>
    <message>
        <source>Replace them</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <source>Keep them (skip the entries)</source>
        <translation>Behalten (Einträge überspringen)</translation>
    </message>
    <message>
        <source>Keep both (rename the entries)</source>
        <translation>Beide behalten (Einträge umbenennen)</translation>
    </message>
    <message>
        <source>&amp;Destination:</source>
        <translation>&amp;Ziel:</translation>
    </message>
    <message>
        <source>Files already &amp;there:</source>
        <translation>&amp;Vorhandene Dateien:</translation>
    </message>
    <message>
        <source>Keep the archive's folders</source>
        <translation>Die Ordner des Archivs beibehalten</translation>
    </message>
    <message>
        <source>Every file straight into the destination</source>
        <translation>Alle Dateien direkt ins Ziel</translation>
    </message>
    <message>
        <source>&amp;Paths:</source>
        <translation>&amp;Pfade:</translation>
    </message>
    <message>
        <source>&amp;Extract</source>
        <translation>&amp;Entpacken</translation>
    </message>
</context>
<context>
    <name>gui::MainWindow</name>
    <message>
        <source>Deletion</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Renaming</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>%1 cannot be renamed to %2: %3</source>
        <translation>%1 lässt sich nicht in %2 umbenennen: %3</translation>
    </message>
    <message>
        <source>a name holds no / or \ and is not . or ..</source>
        <translation>ein Name enthält weder / noch \ und ist nicht . oder ..</translation>
    </message>
    <message>
        <source>an entry of that name is already there.</source>
        <translation>ein Eintrag dieses Namens ist bereits vorhanden.</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Prüfung</translation>
    </message>
    <message>
        <source>Test finished: every entry is sound</source>
        <translation>Prüfung beendet: alle Einträge sind in Ordnung</translation>
    </message>
    <message>
        <source>Opening</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Adding</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Files cannot be added to %1: only 7z, zip, tar and wim archives take more.</source>
        <translation>Zu %1 lassen sich keine Dateien hinzufügen: nur 7z-, Zip-, Tar- und Wim-Archive nehmen weitere auf.</translation>
    </message>
    <message>
        <source>Nothing was extracted. Extract the entries that are sound?</source>
        <translation>Es wurde nichts entpackt. Die unbeschädigten Einträge entpacken?</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>The password is kept: drag the entries again.</source>
        <translation>Das Passwort ist gemerkt: Ziehen Sie die Einträge noch einmal.</translation>
    </message>
    <message>
        <source>Extraction</source>
        <translation>Entpacken</translation>
    </message>
    <message>
        <source>These entries are damaged and were not extracted:</source>
        <translation>Diese Einträge sind beschädigt und wurden nicht entpackt:</translation>
    </message>
    <message numerus="yes">
        <source>The other %n entries were extracted.</source>
        <translation><numerusform>Der andere Eintrag wurde entpackt.</numerusform><numerusform>Die anderen %n Einträge wurden entpackt.</numerusform></translation>
    </message>
    <message>
        <source>These symbolic links were not made, since they would point outside %1:</source>
        <translation>Diese symbolischen Verknüpfungen wurden nicht angelegt, da sie aus %1 hinaus zeigen würden:</translation>
    </message>
    <message>
        <source>Everything else was extracted.</source>
        <translation>Alles andere wurde entpackt.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>ArcBridge</source>
        <translation>ArcBridge</translation>
    </message>
    <message>
        <source>Encrypted</source>
        <translation>Verschlüsselt</translation>
    </message>
    <message>
        <source>Archive contents</source>
        <translation>Inhalt des Archivs</translation>
    </message>
    <message>
        <source>Find entries</source>
        <translation>Einträge suchen</translation>
    </message>
    <message>
        <source>Find by</source>
        <translation>Suchen nach</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suche</translation>
    </message>
    <message>
        <source>Find (Ctrl+F)</source>
        <translation>Suchen (Strg+F)</translation>
    </message>
    <message>
        <source>Clear the search</source>
        <translation>Suche leeren</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Extension</source>
        <translation>Endung</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Pfad</translation>
    </message>
    <message>
        <source>Opening %1…</source>
        <translation>%1 wird geöffnet …</translation>
    </message>
    <message>
        <source>Main folder</source>
        <translation>Hauptordner</translation>
    </message>
    <message>
        <source>Other folder</source>
        <translation>Anderer Ordner</translation>
    </message>
    <message>
        <source>Interactive extraction</source>
        <translation>Entpacken mit Rückfrage</translation>
    </message>
    <message>
        <source>Compression</source>
        <translation>Komprimieren</translation>
    </message>
    <message>
        <source>The kind of archive cannot be told from the name %1.</source>
        <translation>Die Art des Archivs lässt sich am Namen %1 nicht erkennen.</translation>
    </message>
    <message>
        <source>Opening %1 was cancelled</source>
        <translation>Öffnen von %1 wurde abgebrochen</translation>
    </message>
    <message>
        <source>%1 – ArcBridge</source>
        <translation>%1 – ArcBridge</translation>
    </message>
    <message>
        <source>%1 was cancelled</source>
        <translation>%1 wurde abgebrochen</translation>
    </message>
    <message>
        <source>%1 finished</source>
        <translation>%1 beendet</translation>
    </message>
    <message>
        <source>  no match</source>
        <translation>  kein Treffer</translation>
    </message>
    <message numerus="yes">
        <source>  %n found</source>
        <translation><numerusform>  %n gefunden</numerusform><numerusform>  %n gefunden</numerusform></translation>
    </message>
    <message>
        <source>  %1 of %2</source>
        <translation>  %1 von %2</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Open…</source>
        <translation>Ö&amp;ffnen …</translation>
    </message>
    <message>
        <source>Open &amp;recent</source>
        <translation>&amp;Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>No archives yet</source>
        <translation>Noch keine Archive</translation>
    </message>
    <message>
        <source>&amp;Clear the list</source>
        <translation>Liste &amp;leeren</translation>
    </message>
    <message>
        <source>&amp;Extract selection…</source>
        <translation>Auswahl &amp;entpacken …</translation>
    </message>
    <message>
        <source>Ctrl+E</source>
        <translation>Ctrl+E</translation>
    </message>
    <message>
        <source>Extract &amp;all…</source>
        <translation>&amp;Alles entpacken …</translation>
    </message>
    <message>
        <source>Ctrl+Shift+E</source>
        <translation>Ctrl+Shift+E</translation>
    </message>
    <message>
        <source>Extract &amp;here</source>
        <translation>&amp;Hier entpacken</translation>
    </message>
    <message>
        <source>Ctrl+Shift+H</source>
        <translation>Ctrl+Shift+H</translation>
    </message>
    <message>
        <source>Extract &amp;interactively…</source>
        <translation>Mit &amp;Rückfrage entpacken …</translation>
    </message>
    <message>
        <source>Ctrl+I</source>
        <translation>Ctrl+I</translation>
    </message>
    <message>
        <source>&amp;Compress…</source>
        <translation>&amp;Komprimieren …</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>Find &amp;next</source>
        <translation>&amp;Weitersuchen</translation>
    </message>
    <message>
        <source>&amp;Add files…</source>
        <translation>Dateien &amp;hinzufügen …</translation>
    </message>
    <message>
        <source>Ctrl+Shift+A</source>
        <translation>Ctrl+Shift+A</translation>
    </message>
    <message>
        <source>&amp;Delete…</source>
        <translation>&amp;Löschen …</translation>
    </message>
    <message>
        <source>&amp;Rename…</source>
        <translation>&amp;Umbenennen …</translation>
    </message>
    <message>
        <source>&amp;Test archive</source>
        <translation>Archiv &amp;prüfen</translation>
    </message>
    <message>
        <source>Ctrl+T</source>
        <translation>Ctrl+T</translation>
    </message>
    <message>
        <source>Main</source>
        <translation>Werkzeuge</translation>
    </message>
    <message>
        <source>Updating</source>
        <translation>Aktualisieren</translation>
    </message>
</context>
<context>
    <name>gui::ProgressDialog</name>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>%1 of %2, %3/s</source>
        <translation>%1 von %2, %3/s</translation>
    </message>
    <message>
        <source>%1 of %2 files</source>
        <translation>%1 von %2 Dateien</translation>
    </message>
    <message>
        <source>Stopping…</source>
        <translation>Wird abgebrochen …</translation>
    </message>
</context>
<context>
    <name>gui::PropertiesPanel</name>
    <message>
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Symbolic links</source>
        <translation>Symbolische Verknüpfungen</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Packed</source>
        <translation>Gepackt</translation>
    </message>
    <message>
        <source>Ratio</source>
        <translation>Verhältnis</translation>
    </message>
    <message>
        <source>Encrypted</source>
        <translation>Verschlüsselt</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>ja</translation>
    </message>
    <message>
        <source>no</source>
        <translation>nein</translation>
    </message>
    <message>
        <source>Names</source>
        <translation>Namen</translation>
    </message>
    <message>
        <source>Comment:</source>
        <translation>Kommentar:</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Pfad</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>file</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>symbolic link</source>
        <translation>symbolische Verknüpfung</translation>
    </message>
    <message>
        <source>Link target</source>
        <translation>Verknüpfungsziel</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modus</translation>
    </message>
    <message>
        <source>Owner</source>
        <translation>Besitzer</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Gruppe</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Geändert</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Erstellt</translation>
    </message>
    <message>
        <source>CRC</source>
        <translation>CRC</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Encrypted names</source>
        <translation>Verschlüsselte Namen</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>Methode</translation>
    </message>
    <message>
        <source>Solid</source>
        <translation>Solid</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Extract each archive beside itself, then quit.</source>
        <translation>Jedes Archiv neben sich entpacken, dann beenden.</translation>
    </message>
    <message>
        <source>Extract each archive into the folder, then quit.</source>
        <translation>Jedes Archiv in den Ordner entpacken, dann beenden.</translation>
    </message>
    <message>
        <source>Add the files to the archive, then quit.</source>
        <translation>Die Dateien zum Archiv hinzufügen, dann beenden.</translation>
    </message>
    <message>
        <source>Compress the files, asking how, then quit.</source>
        <translation>Die Dateien komprimieren (mit Rückfrage), dann beenden.</translation>
    </message>
    <message>
        <source>Archive manager over ArcBridge</source>
        <translation>Archivverwaltung mit ArcBridge</translation>
    </message>
    <message>
        <source>The archive to open.</source>
        <translation>Das zu öffnende Archiv.</translation>
    </message>
    <message>
        <source>Folder to expand once open.</source>
        <translation>Nach dem Öffnen aufzuklappender Ordner.</translation>
    </message>
    <message>
        <source>Save the window as a PNG once open, then quit.</source>
        <translation>Das Fenster nach dem Öffnen als PNG speichern, dann beenden.</translation>
    </message>
</context>
<context>
    <name>hostkit</name>
    <message>
        <source>not an archive of any format the engine reads</source>
        <translation>kein Archiv eines Formats, das die Engine liest</translation>
    </message>
    <message>
        <source>the listing is encrypted, and no password was given</source>
        <translation>die Dateiliste ist verschlüsselt, und es wurde kein Passwort angegeben</translation>
    </message>
    <message>
        <source>wrong password</source>
        <translation>falsches Passwort</translation>
    </message>
    <message>
        <source>the archive is damaged</source>
        <translation>das Archiv ist beschädigt</translation>
    </message>
    <message>
        <source>the archive is damaged: %1</source>
        <translation>das Archiv ist beschädigt: %1</translation>
    </message>
    <message>
        <source>a symbolic link that would point outside the output folder was not made: %1</source>
        <translation>eine symbolische Verknüpfung, die aus dem Zielordner hinaus zeigen würde, wurde nicht angelegt: %1</translation>
    </message>
    <message>
        <source>the extraction failed</source>
        <translation>das Entpacken ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>no entry matches &apos;%1&apos;</source>
        <translation>kein Eintrag passt zu „%1“</translation>
    </message>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
</context>
</TS>