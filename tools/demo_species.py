"""Species of the demonstration database: Central European vascular plants with their
authors, growth layer (1 tree, 2 shrub, 3 herb), a habitat group for the demonstration
values and tables (F forest, M meadow, D dry grassland, W wetland, A alpine, R ruderal and
fields) and German, French and Italian local names."""

# name | authors | layer | habitat | Deutsch | Français | Italiano
SPECIES = """
Fagus sylvatica|L.|1|F|Rotbuche|Hêtre|Faggio
Abies alba|Mill.|1|F|Weisstanne|Sapin blanc|Abete bianco
Picea abies|(L.) H. Karst.|1|F|Fichte|Épicéa|Abete rosso
Pinus sylvestris|L.|1|F|Waldföhre|Pin sylvestre|Pino silvestre
Pinus cembra|L.|1|A|Arve|Arolle|Pino cembro
Pinus mugo|Turra|1|A|Bergföhre|Pin de montagne|Pino mugo
Larix decidua|Mill.|1|A|Lärche|Mélèze|Larice
Quercus robur|L.|1|F|Stieleiche|Chêne pédonculé|Farnia
Quercus petraea|(Matt.) Liebl.|1|F|Traubeneiche|Chêne sessile|Rovere
Acer pseudoplatanus|L.|1|F|Bergahorn|Érable sycomore|Acero di monte
Acer campestre|L.|1|F|Feldahorn|Érable champêtre|Acero campestre
Acer platanoides|L.|1|F|Spitzahorn|Érable plane|Acero riccio
Fraxinus excelsior|L.|1|F|Esche|Frêne élevé|Frassino maggiore
Carpinus betulus|L.|1|F|Hagebuche|Charme|Carpino bianco
Betula pendula|Roth|1|F|Hänge-Birke|Bouleau verruqueux|Betulla bianca
Tilia cordata|Mill.|1|F|Winterlinde|Tilleul à petites feuilles|Tiglio selvatico
Tilia platyphyllos|Scop.|1|F|Sommerlinde|Tilleul à grandes feuilles|Tiglio nostrano
Ulmus glabra|Huds.|1|F|Bergulme|Orme de montagne|Olmo montano
Alnus glutinosa|(L.) Gaertn.|1|W|Schwarzerle|Aulne glutineux|Ontano nero
Alnus incana|(L.) Moench|1|W|Grauerle|Aulne blanc|Ontano bianco
Populus tremula|L.|1|F|Zitterpappel|Tremble|Pioppo tremolo
Salix alba|L.|1|W|Silberweide|Saule blanc|Salice bianco
Sorbus aucuparia|L.|1|F|Vogelbeere|Sorbier des oiseleurs|Sorbo degli uccellatori
Sorbus aria|(L.) Crantz|1|F|Mehlbeere|Alisier blanc|Sorbo montano
Prunus avium|(L.) L.|1|F|Vogelkirsche|Merisier|Ciliegio selvatico
Castanea sativa|Mill.|1|F|Edelkastanie|Châtaignier|Castagno
Taxus baccata|L.|1|F|Eibe|If|Tasso
Corylus avellana|L.|2|F|Hasel|Noisetier|Nocciolo
Crataegus monogyna|Jacq.|2|F|Eingriffliger Weissdorn|Aubépine monogyne|Biancospino comune
Prunus spinosa|L.|2|D|Schwarzdorn|Prunellier|Prugnolo
Rosa canina|L.|2|D|Hunds-Rose|Églantier|Rosa canina
Sambucus nigra|L.|2|R|Schwarzer Holunder|Sureau noir|Sambuco nero
Sambucus racemosa|L.|2|F|Roter Holunder|Sureau rouge|Sambuco rosso
Lonicera xylosteum|L.|2|F|Rote Heckenkirsche|Camérisier à balais|Caprifoglio peloso
Viburnum lantana|L.|2|D|Wolliger Schneeball|Viorne lantane|Lantana
Viburnum opulus|L.|2|W|Gemeiner Schneeball|Viorne obier|Pallon di maggio
Cornus sanguinea|L.|2|F|Roter Hartriegel|Cornouiller sanguin|Sanguinello
Ligustrum vulgare|L.|2|D|Liguster|Troène|Ligustro
Euonymus europaeus|L.|2|F|Pfaffenhütchen|Fusain d'Europe|Berretta del prete
Berberis vulgaris|L.|2|D|Berberitze|Épine-vinette|Crespino
Juniperus communis|L.|2|D|Gemeiner Wacholder|Genévrier commun|Ginepro comune
Rubus idaeus|L.|2|F|Himbeere|Framboisier|Lampone
Rubus caesius|L.|2|W|Acker-Brombeere|Ronce bleuâtre|Rovo bluastro
Daphne mezereum|L.|2|F|Seidelbast|Bois-joli|Fior di stecco
Frangula alnus|Mill.|2|W|Faulbaum|Bourdaine|Frangola
Rhododendron ferrugineum|L.|2|A|Rostblättrige Alpenrose|Rhododendron ferrugineux|Rododendro rosso
Vaccinium myrtillus|L.|2|F|Heidelbeere|Myrtille|Mirtillo nero
Vaccinium vitis-idaea|L.|2|A|Preiselbeere|Airelle rouge|Mirtillo rosso
Calluna vulgaris|(L.) Hull|2|D|Besenheide|Callune|Brugo
Salix purpurea|L.|2|W|Purpurweide|Saule pourpre|Salice rosso
Clematis vitalba|L.|2|F|Gemeine Waldrebe|Clématite des haies|Vitalba
Salix herbacea|L.|2|A|Kraut-Weide|Saule herbacé|Salice erbaceo
Salix retusa|L.|2|A|Stumpfblättrige Weide|Saule à feuilles tronquées|Salice retuso
Loiseleuria procumbens|(L.) Desv.|2|A|Alpenazalee|Azalée des Alpes|Azalea alpina
Erica carnea|L.|2|A|Schneeheide|Bruyère des neiges|Erica carnicina
Hedera helix|L.|3|F|Efeu|Lierre|Edera
Anemone nemorosa|L.|3|F|Busch-Windröschen|Anémone des bois|Anemone bianca
Oxalis acetosella|L.|3|F|Wald-Sauerklee|Oxalis petite oseille|Acetosella dei boschi
Galium odoratum|(L.) Scop.|3|F|Waldmeister|Aspérule odorante|Caglio odoroso
Lamium galeobdolon|(L.) L.|3|F|Goldnessel|Lamier jaune|Falsa ortica gialla
Mercurialis perennis|L.|3|F|Wald-Bingelkraut|Mercuriale vivace|Mercorella bastarda
Carex sylvatica|Huds.|3|F|Wald-Segge|Laîche des bois|Carice delle selve
Carex digitata|L.|3|F|Finger-Segge|Laîche digitée|Carice digitata
Carex alba|Scop.|3|F|Weisse Segge|Laîche blanche|Carice bianca
Carex montana|L.|3|F|Berg-Segge|Laîche des montagnes|Carice montana
Carex flacca|Schreb.|3|D|Schlaffe Segge|Laîche glauque|Carice glauca
Carex humilis|Leyss.|3|D|Erd-Segge|Laîche humble|Carice minore
Carex flava|L.|3|W|Gelbe Segge|Laîche jaune|Carice gialla
Carex lepidocarpa|Tausch|3|W|Schuppenfrüchtige Gelb-Segge|Laîche à fruits écailleux|Carice lepidocarpa
Carex viridula|Michx.|3|W|Späte Gelb-Segge|Laîche verdâtre|Carice verdeggiante
Carex acutiformis|Ehrh.|3|W|Sumpf-Segge|Laîche des marais|Carice tagliente
Carex nigra|(L.) Reichard|3|W|Braune Segge|Laîche noire|Carice nera
Carex davalliana|Sm.|3|W|Davalls Segge|Laîche de Davall|Carice di Davall
Carex sempervirens|Vill.|3|A|Horst-Segge|Laîche toujours verte|Carice sempreverde
Carex ferruginea|Scop.|3|A|Rost-Segge|Laîche ferrugineuse|Carice ferruginea
Luzula sylvatica|(Huds.) Gaudin|3|F|Wald-Hainsimse|Luzule des bois|Erba lucciola maggiore
Luzula luzuloides|(Lam.) Dandy & Wilmott|3|F|Weissliche Hainsimse|Luzule blanchâtre|Erba lucciola bianca
Luzula campestris|(L.) DC.|3|M|Feld-Hainsimse|Luzule champêtre|Erba lucciola campestre
Paris quadrifolia|L.|3|F|Einbeere|Parisette|Uva di volpe
Polygonatum multiflorum|(L.) All.|3|F|Vielblütiges Salomonssiegel|Sceau de Salomon multiflore|Sigillo di Salomone comune
Polygonatum verticillatum|(L.) All.|3|F|Quirlblättriges Salomonssiegel|Sceau de Salomon verticillé|Sigillo di Salomone verticillato
Maianthemum bifolium|(L.) F. W. Schmidt|3|F|Schattenblume|Maïanthème à deux feuilles|Gramigna di Parnasso
Convallaria majalis|L.|3|F|Maiglöckchen|Muguet|Mughetto
Allium ursinum|L.|3|F|Bärlauch|Ail des ours|Aglio orsino
Arum maculatum|L.|3|F|Gefleckter Aronstab|Gouet tacheté|Gigaro scuro
Asarum europaeum|L.|3|F|Haselwurz|Asaret d'Europe|Baccaro comune
Hepatica nobilis|Schreb.|3|F|Leberblümchen|Hépatique à trois lobes|Erba trinità
Primula elatior|(L.) Hill|3|F|Wald-Schlüsselblume|Primevère élevée|Primula maggiore
Primula veris|L.|3|D|Frühlings-Schlüsselblume|Primevère officinale|Primula odorosa
Primula farinosa|L.|3|W|Mehl-Primel|Primevère farineuse|Primula farinosa
Viola reichenbachiana|Jord. ex Boreau|3|F|Wald-Veilchen|Violette des bois|Viola silvestre
Viola riviniana|Rchb.|3|F|Hain-Veilchen|Violette de Rivinus|Viola di Rivinus
Viola arvensis|Murray|3|R|Acker-Stiefmütterchen|Pensée des champs|Viola dei campi
Sanicula europaea|L.|3|F|Sanikel|Sanicle d'Europe|Erba fragolina
Geranium robertianum|L.|3|F|Stinkender Storchschnabel|Herbe à Robert|Geranio di San Roberto
Geranium sylvaticum|L.|3|M|Wald-Storchschnabel|Géranium des bois|Geranio silvano
Geum urbanum|L.|3|F|Echte Nelkenwurz|Benoîte commune|Erba benedetta
Geum montanum|L.|3|A|Berg-Nelkenwurz|Benoîte des montagnes|Cariofillata montana
Impatiens noli-tangere|L.|3|F|Wald-Springkraut|Impatiente ne-me-touchez-pas|Erba impaziente
Impatiens glandulifera|Royle|3|W|Drüsiges Springkraut|Impatiente glanduleuse|Balsamina ghiandolosa
Circaea lutetiana|L.|3|F|Gemeines Hexenkraut|Circée de Paris|Erba maga comune
Prenanthes purpurea|L.|3|F|Hasenlattich|Prénanthe pourpre|Lattuga montana
Athyrium filix-femina|(L.) Roth|3|F|Wald-Frauenfarn|Fougère femelle|Felce femmina
Dryopteris filix-mas|(L.) Schott|3|F|Gemeiner Wurmfarn|Fougère mâle|Felce maschio
Dryopteris carthusiana|(Vill.) H. P. Fuchs|3|F|Dorniger Wurmfarn|Dryoptéris des chartreux|Felce spinulosa
Pteridium aquilinum|(L.) Kuhn|3|F|Adlerfarn|Fougère aigle|Felce aquilina
Blechnum spicant|(L.) Roth|3|F|Rippenfarn|Blechnum en épi|Lonchite minore
Milium effusum|L.|3|F|Wald-Flattergras|Millet diffus|Miglio selvatico
Festuca altissima|All.|3|F|Wald-Schwingel|Fétuque des bois|Festuca dei boschi
Brachypodium sylvaticum|(Huds.) P. Beauv.|3|F|Wald-Zwenke|Brachypode des bois|Paléo silvestre
Brachypodium pinnatum|(L.) P. Beauv.|3|D|Fieder-Zwenke|Brachypode penné|Paléo comune
Hordelymus europaeus|(L.) Harz|3|F|Waldgerste|Orge d'Europe|Orzo selvatico
Melica uniflora|Retz.|3|F|Einblütiges Perlgras|Mélique uniflore|Melica comune
Deschampsia cespitosa|(L.) P. Beauv.|3|M|Rasen-Schmiele|Canche cespiteuse|Migliarino maggiore
Avenella flexuosa|(L.) Drejer|3|F|Draht-Schmiele|Canche flexueuse|Migliarino capillare
Phyteuma spicatum|L.|3|F|Ährige Rapunzel|Raiponce en épi|Raponzolo giallo
Veronica chamaedrys|L.|3|M|Gamander-Ehrenpreis|Véronique petit-chêne|Veronica comune
Veronica officinalis|L.|3|F|Echter Ehrenpreis|Véronique officinale|Veronica officinale
Veronica persica|Poir.|3|R|Persischer Ehrenpreis|Véronique de Perse|Veronica persiana
Ajuga reptans|L.|3|M|Kriechender Günsel|Bugle rampante|Iva comune
Fragaria vesca|L.|3|F|Wald-Erdbeere|Fraisier des bois|Fragola comune
Solidago virgaurea|L.|3|F|Echte Goldrute|Verge d'or|Verga d'oro comune
Solidago canadensis|L.|3|R|Kanadische Goldrute|Solidage du Canada|Verga d'oro del Canada
Mycelis muralis|(L.) Dumort.|3|F|Mauerlattich|Laitue des murailles|Lattuga dei boschi
Hieracium murorum|L.|3|F|Wald-Habichtskraut|Épervière des murs|Sparviere dei boschi
Epilobium montanum|L.|3|F|Berg-Weidenröschen|Épilobe des montagnes|Garofanino di montagna
Urtica dioica|L.|3|R|Grosse Brennnessel|Ortie dioïque|Ortica comune
Aegopodium podagraria|L.|3|F|Geissfuss|Égopode podagraire|Girardina silvestre
Stachys sylvatica|L.|3|F|Wald-Ziest|Épiaire des bois|Stregona dei boschi
Lysimachia nemorum|L.|3|F|Hain-Gilbweiderich|Lysimaque des bois|Mazza d'oro dei boschi
Lysimachia vulgaris|L.|3|W|Gemeiner Gilbweiderich|Lysimaque commune|Mazza d'oro comune
Cardamine heptaphylla|(Vill.) O. E. Schulz|3|F|Fiederblättrige Zahnwurz|Dentaire pennée|Dentaria pennata
Cardamine pratensis|L.|3|M|Wiesen-Schaumkraut|Cardamine des prés|Billeri dei prati
Lathyrus vernus|(L.) Bernh.|3|F|Frühlings-Platterbse|Gesse printanière|Cicerchia primaticcia
Lathyrus pratensis|L.|3|M|Wiesen-Platterbse|Gesse des prés|Cicerchia dei prati
Vicia sepium|L.|3|M|Zaun-Wicke|Vesce des haies|Veccia silvana
Vicia cracca|L.|3|M|Vogel-Wicke|Vesce cracca|Veccia montanina
Ranunculus ficaria|L.|3|F|Scharbockskraut|Ficaire|Favagello
Ranunculus acris|L.|3|M|Scharfer Hahnenfuss|Renoncule âcre|Ranuncolo comune
Ranunculus repens|L.|3|M|Kriechender Hahnenfuss|Renoncule rampante|Ranuncolo strisciante
Ranunculus bulbosus|L.|3|D|Knolliger Hahnenfuss|Renoncule bulbeuse|Ranuncolo bulboso
Ranunculus auricomus|L.|3|F|Gold-Hahnenfuss|Renoncule tête d'or|Ranuncolo botton d'oro
Ranunculus cassubicus|L.|3|F|Kaschubischer Hahnenfuss|Renoncule de Cassubie|Ranuncolo di Kashubia
Ranunculus glacialis|L.|3|A|Gletscher-Hahnenfuss|Renoncule des glaciers|Ranuncolo glaciale
Ranunculus alpestris|L.|3|A|Alpen-Hahnenfuss|Renoncule alpestre|Ranuncolo alpestre
Adoxa moschatellina|L.|3|F|Moschuskraut|Moschatelline|Moscatellina
Neottia ovata|(L.) Bluff & Fingerh.|3|F|Grosses Zweiblatt|Listère ovale|Listera maggiore
Cephalanthera damasonium|(Mill.) Druce|3|F|Weisses Waldvögelein|Céphalanthère à grandes fleurs|Cefalantera bianca
Epipactis helleborine|(L.) Crantz|3|F|Breitblättrige Stendelwurz|Épipactis à larges feuilles|Elleborine comune
Epipactis palustris|(L.) Crantz|3|W|Sumpf-Stendelwurz|Épipactis des marais|Elleborine palustre
Glechoma hederacea|L.|3|F|Gundelrebe|Lierre terrestre|Edera terrestre
Arrhenatherum elatius|(L.) J. Presl & C. Presl|3|M|Französisches Raygras|Fromental|Avena altissima
Dactylis glomerata|L.|3|M|Wiesen-Knäuelgras|Dactyle aggloméré|Erba mazzolina
Poa pratensis|L.|3|M|Wiesen-Rispengras|Pâturin des prés|Fienarola dei prati
Poa trivialis|L.|3|M|Gemeines Rispengras|Pâturin commun|Fienarola comune
Poa annua|L.|3|R|Einjähriges Rispengras|Pâturin annuel|Fienarola annuale
Poa nemoralis|L.|3|F|Hain-Rispengras|Pâturin des bois|Fienarola dei boschi
Poa alpina|L.|3|A|Alpen-Rispengras|Pâturin des Alpes|Fienarola alpina
Festuca pratensis|Huds.|3|M|Wiesen-Schwingel|Fétuque des prés|Festuca dei prati
Festuca rubra|L.|3|M|Rot-Schwingel|Fétuque rouge|Festuca rossa
Festuca ovina|L.|3|D|Schaf-Schwingel|Fétuque ovine|Festuca ovina
Festuca valesiaca|Gaudin|3|D|Walliser Schwingel|Fétuque du Valais|Festuca del Vallese
Festuca violacea|Gaudin|3|A|Violetter Schwingel|Fétuque violette|Festuca violacea
Lolium perenne|L.|3|M|Englisches Raygras|Ray-grass anglais|Loglio comune
Trisetum flavescens|(L.) P. Beauv.|3|M|Goldhafer|Avoine dorée|Gramigna bionda
Holcus lanatus|L.|3|M|Wolliges Honiggras|Houlque laineuse|Bambagione pubescente
Anthoxanthum odoratum|L.|3|M|Gemeines Ruchgras|Flouve odorante|Paleo odoroso
Anthoxanthum alpinum|Á. Löve & D. Löve|3|A|Alpen-Ruchgras|Flouve des Alpes|Paleo alpino
Alopecurus pratensis|L.|3|M|Wiesen-Fuchsschwanz|Vulpin des prés|Coda di volpe
Phleum pratense|L.|3|M|Wiesen-Lieschgras|Fléole des prés|Coda di topo comune
Cynosurus cristatus|L.|3|M|Kammgras|Crételle|Covetta dei prati
Briza media|L.|3|D|Mittleres Zittergras|Brize intermédiaire|Sonaglini comuni
Bromus erectus|Huds.|3|D|Aufrechte Trespe|Brome dressé|Forasacco eretto
Koeleria pyramidata|(Lam.) P. Beauv.|3|D|Pyramiden-Kammschmiele|Koelérie pyramidale|Paleo piramidale
Stipa pennata|L.|3|D|Echtes Federgras|Stipe pennée|Lino delle fate piumoso
Sesleria caerulea|(L.) Ard.|3|A|Blaugras|Seslérie bleuâtre|Sesleria comune
Nardus stricta|L.|3|A|Borstgras|Nard raide|Cervino
Molinia caerulea|(L.) Moench|3|W|Pfeifengras|Molinie bleue|Gramigna liscia
Phragmites australis|(Cav.) Steud.|3|W|Schilf|Roseau commun|Cannuccia di palude
Elymus repens|(L.) Gould|3|R|Kriechende Quecke|Chiendent rampant|Gramigna comune
Trifolium pratense|L.|3|M|Rot-Klee|Trèfle des prés|Trifoglio pratense
Trifolium repens|L.|3|M|Weiss-Klee|Trèfle rampant|Trifoglio bianco
Trifolium campestre|Schreb.|3|D|Feld-Klee|Trèfle champêtre|Trifoglio campestre
Trifolium alpinum|L.|3|A|Alpen-Klee|Trèfle des Alpes|Trifoglio alpino
Trifolium badium|Schreb.|3|A|Braun-Klee|Trèfle brun|Trifoglio bruno
Lotus corniculatus|L.|3|M|Gemeiner Hornklee|Lotier corniculé|Ginestrino
Medicago lupulina|L.|3|M|Hopfenklee|Luzerne lupuline|Erba medica lupulina
Hippocrepis comosa|L.|3|D|Hufeisenklee|Hippocrépide en ombelle|Sferracavallo comune
Anthyllis vulneraria|L.|3|D|Wundklee|Anthyllide vulnéraire|Vulneraria comune
Onobrychis viciifolia|Scop.|3|D|Futter-Esparsette|Sainfoin|Lupinella comune
Ononis repens|L.|3|D|Kriechende Hauhechel|Bugrane rampante|Ononide strisciante
Taraxacum officinale|F. H. Wigg.|3|M|Gemeiner Löwenzahn|Pissenlit|Tarassaco comune
Plantago lanceolata|L.|3|M|Spitz-Wegerich|Plantain lancéolé|Piantaggine lanciuola
Plantago major|L.|3|R|Breit-Wegerich|Grand plantain|Piantaggine maggiore
Plantago media|L.|3|D|Mittlerer Wegerich|Plantain moyen|Piantaggine media
Achillea millefolium|L.|3|M|Gemeine Schafgarbe|Achillée millefeuille|Millefoglio comune
Achillea roseoalba|Ehrend.|3|M|Blassrosa Schafgarbe|Achillée rose pâle|Millefoglio roseo
Leucanthemum vulgare|Lam.|3|M|Wiesen-Margerite|Grande marguerite|Margherita diploide
Leucanthemum ircutianum|DC.|3|M|Fettwiesen-Margerite|Marguerite d'Irkoutsk|Margherita comune
Knautia arvensis|(L.) Coult.|3|M|Feld-Witwenblume|Knautie des champs|Ambretta comune
Centaurea jacea|L.|3|M|Wiesen-Flockenblume|Centaurée jacée|Fiordaliso stoppione
Centaurea cyanus|L.|3|R|Kornblume|Bleuet|Fiordaliso vero
Crepis biennis|L.|3|M|Wiesen-Pippau|Crépide bisannuelle|Radicchiella dei prati
Heracleum sphondylium|L.|3|M|Wiesen-Bärenklau|Berce commune|Panace comune
Anthriscus sylvestris|(L.) Hoffm.|3|M|Wiesen-Kerbel|Cerfeuil des bois|Cerfoglio selvatico
Pimpinella major|(L.) Huds.|3|M|Grosse Bibernelle|Grand boucage|Tragoselino maggiore
Carum carvi|L.|3|M|Kümmel|Carvi|Cumino dei prati
Daucus carota|L.|3|D|Wilde Möhre|Carotte sauvage|Carota selvatica
Angelica sylvestris|L.|3|W|Wald-Engelwurz|Angélique sauvage|Angelica selvatica
Ligusticum mutellina|(L.) Crantz|3|A|Alpen-Mutterwurz|Ligustique mutelline|Motellina
Rumex acetosa|L.|3|M|Wiesen-Sauerampfer|Oseille des prés|Acetosa comune
Rumex obtusifolius|L.|3|R|Stumpfblättriger Ampfer|Rumex à feuilles obtuses|Romice comune
Rumex alpinus|L.|3|A|Alpen-Blacke|Rumex des Alpes|Romice alpino
Galium mollugo|L.|3|M|Wiesen-Labkraut|Gaillet mollugine|Caglio tirolese
Galium album|Mill.|3|M|Weisses Labkraut|Gaillet blanc|Caglio bianco
Galium verum|L.|3|D|Echtes Labkraut|Gaillet jaune|Caglio zolfino
Galium palustre|L.|3|W|Sumpf-Labkraut|Gaillet des marais|Caglio delle paludi
Galium aparine|L.|3|R|Kletten-Labkraut|Gaillet gratteron|Caglio asprello
Asperula cynanchica|L.|3|D|Hügel-Waldmeister|Aspérule à l'esquinancie|Stellina comune
Prunella vulgaris|L.|3|M|Kleine Brunelle|Brunelle commune|Prunella comune
Prunella grandiflora|(L.) Scholler|3|D|Grossblütige Brunelle|Brunelle à grandes fleurs|Prunella delle Alpi
Salvia pratensis|L.|3|D|Wiesen-Salbei|Sauge des prés|Salvia comune
Thymus pulegioides|L.|3|D|Arznei-Thymian|Thym faux pouliot|Timo goniotrico
Thymus praecox|Opiz|3|D|Früher Thymian|Thym précoce|Timo precoce
Origanum vulgare|L.|3|D|Echter Dost|Origan|Origano
Teucrium chamaedrys|L.|3|D|Edel-Gamander|Germandrée petit-chêne|Camedrio comune
Mentha aquatica|L.|3|W|Wasser-Minze|Menthe aquatique|Menta acquatica
Lamium purpureum|L.|3|R|Rote Taubnessel|Lamier pourpre|Falsa ortica purpurea
Lamium album|L.|3|R|Weisse Taubnessel|Lamier blanc|Falsa ortica bianca
Campanula patula|L.|3|M|Wiesen-Glockenblume|Campanule étoile|Campanula bienne
Campanula rotundifolia|L.|3|D|Rundblättrige Glockenblume|Campanule à feuilles rondes|Campanula soldanella
Campanula barbata|L.|3|A|Bärtige Glockenblume|Campanule barbue|Campanula barbata
Silene dioica|(L.) Clairv.|3|M|Rote Waldnelke|Compagnon rouge|Silene dioica
Silene vulgaris|(Moench) Garcke|3|M|Gemeines Leimkraut|Silène enflé|Silene rigonfia
Silene acaulis|(L.) Jacq.|3|A|Kissen-Leimkraut|Silène acaule|Silene a cuscinetto
Lychnis flos-cuculi|L.|3|W|Kuckucks-Lichtnelke|Fleur de coucou|Fior di cuculo
Cerastium fontanum|Baumg.|3|M|Gemeines Hornkraut|Céraiste commun|Peverina comune
Stellaria graminea|L.|3|M|Gras-Sternmiere|Stellaire graminée|Centocchio gramignolo
Stellaria media|(L.) Vill.|3|R|Vogelmiere|Mouron des oiseaux|Centocchio comune
Bellis perennis|L.|3|M|Gänseblümchen|Pâquerette|Pratolina
Leontodon hispidus|L.|3|M|Rauer Löwenzahn|Liondent hispide|Dente di leone comune
Hypochaeris radicata|L.|3|M|Gemeines Ferkelkraut|Porcelle enracinée|Costolina giuncolina
Tragopogon pratensis|L.|3|M|Wiesen-Bocksbart|Salsifis des prés|Barba di becco comune
Alchemilla xanthochlora|Rothm.|3|M|Gelbgrüner Frauenmantel|Alchémille vert jaunâtre|Alchemilla giallo-verde
Alchemilla monticola|Opiz|3|M|Bergwiesen-Frauenmantel|Alchémille des montagnes|Alchemilla montana
Alchemilla alpina|L.|3|A|Alpen-Frauenmantel|Alchémille des Alpes|Alchemilla alpina
Bistorta officinalis|Delarbre|3|M|Schlangen-Knöterich|Renouée bistorte|Poligono bistorta
Bistorta vivipara|(L.) Delarbre|3|A|Knöllchen-Knöterich|Renouée vivipare|Poligono viviparo
Colchicum autumnale|L.|3|M|Herbstzeitlose|Colchique d'automne|Colchico d'autunno
Sanguisorba minor|Scop.|3|D|Kleiner Wiesenknopf|Petite pimprenelle|Salvastrella minore
Helianthemum nummularium|(L.) Mill.|3|D|Gemeines Sonnenröschen|Hélianthème nummulaire|Eliantemo maggiore
Euphorbia cyparissias|L.|3|D|Zypressenblättrige Wolfsmilch|Euphorbe petit-cyprès|Euforbia cipressina
Scabiosa columbaria|L.|3|D|Tauben-Skabiose|Scabieuse colombaire|Vedovina selvatica
Pulsatilla vulgaris|Mill.|3|D|Gewöhnliche Kuhschelle|Anémone pulsatille|Anemone pulsatilla
Potentilla neumanniana|Rchb.|3|D|Frühlings-Fingerkraut|Potentille printanière|Cinquefoglia primaverile
Potentilla erecta|(L.) Raeusch.|3|W|Blutwurz|Potentille tormentille|Cinquefoglia tormentilla
Potentilla aurea|L.|3|A|Gold-Fingerkraut|Potentille dorée|Cinquefoglia aurea
Globularia bisnagarica|L.|3|D|Gewöhnliche Kugelblume|Globulaire ponctuée|Vedovelle dei prati
Globularia cordifolia|L.|3|A|Herzblättrige Kugelblume|Globulaire à feuilles en cœur|Vedovelle cuoriformi
Carlina acaulis|L.|3|D|Silberdistel|Carline acaule|Carlina bianca
Cirsium acaule|Scop.|3|D|Stängellose Kratzdistel|Cirse acaule|Cardo nano
Cirsium oleraceum|(L.) Scop.|3|W|Kohldistel|Cirse maraîcher|Cardo giallastro
Cirsium palustre|(L.) Scop.|3|W|Sumpf-Kratzdistel|Cirse des marais|Cardo di palude
Cirsium arvense|(L.) Scop.|3|R|Acker-Kratzdistel|Cirse des champs|Cardo campestre
Gentiana verna|L.|3|A|Frühlings-Enzian|Gentiane printanière|Genziana primaticcia
Gentiana acaulis|L.|3|A|Kochs Enzian|Gentiane acaule|Genziana di Koch
Gentiana lutea|L.|3|A|Gelber Enzian|Gentiane jaune|Genziana maggiore
Orchis mascula|(L.) L.|3|D|Männliches Knabenkraut|Orchis mâle|Orchide maschia
Ophrys insectifera|L.|3|D|Fliegen-Ragwurz|Ophrys mouche|Ofride insettifera
Gymnadenia conopsea|(L.) R. Br.|3|D|Langspornige Handwurz|Gymnadénie moucheron|Manina rosea
Dactylorhiza majalis|(Rchb.) P. F. Hunt & Summerh.|3|W|Breitblättrige Fingerwurz|Orchis de mai|Orchide a foglie larghe
Polygala vulgaris|L.|3|D|Gemeine Kreuzblume|Polygala commun|Poligala comune
Linum catharticum|L.|3|D|Purgier-Lein|Lin purgatif|Lino purgativo
Hypericum perforatum|L.|3|D|Echtes Johanniskraut|Millepertuis perforé|Iperico comune
Agrimonia eupatoria|L.|3|D|Kleiner Odermennig|Aigremoine eupatoire|Agrimonia comune
Caltha palustris|L.|3|W|Sumpf-Dotterblume|Populage des marais|Calta palustre
Filipendula ulmaria|(L.) Maxim.|3|W|Moor-Geissbart|Reine des prés|Olmaria comune
Lythrum salicaria|L.|3|W|Blut-Weiderich|Salicaire|Salcerella comune
Valeriana officinalis|L.|3|W|Echter Baldrian|Valériane officinale|Valeriana comune
Valeriana dioica|L.|3|W|Sumpf-Baldrian|Valériane dioïque|Valeriana dioica
Equisetum palustre|L.|3|W|Sumpf-Schachtelhalm|Prêle des marais|Equiseto palustre
Equisetum arvense|L.|3|R|Acker-Schachtelhalm|Prêle des champs|Equiseto dei campi
Juncus effusus|L.|3|W|Flatter-Binse|Jonc épars|Giunco comune
Juncus articulatus|L.|3|W|Glieder-Binse|Jonc articulé|Giunco nodoso
Juncus inflexus|L.|3|W|Blaugrüne Binse|Jonc glauque|Giunco tenace
Eriophorum angustifolium|Honck.|3|W|Schmalblättriges Wollgras|Linaigrette à feuilles étroites|Pennacchi a foglie strette
Eriophorum latifolium|Hoppe|3|W|Breitblättriges Wollgras|Linaigrette à feuilles larges|Pennacchi a foglie larghe
Scirpus sylvaticus|L.|3|W|Wald-Simse|Scirpe des bois|Lisca dei prati
Schoenoplectus lacustris|(L.) Palla|3|W|Grosse Teichsimse|Jonc des chaisiers|Giunco da corde
Typha latifolia|L.|3|W|Breitblättriger Rohrkolben|Massette à larges feuilles|Lisca maggiore
Iris pseudacorus|L.|3|W|Sumpf-Schwertlilie|Iris faux-acore|Giaggiolo acquatico
Menyanthes trifoliata|L.|3|W|Fieberklee|Trèfle d'eau|Trifoglio fibrino
Succisa pratensis|Moench|3|W|Teufelsabbiss|Succise des prés|Morso del diavolo
Parnassia palustris|L.|3|W|Sumpf-Herzblatt|Parnassie des marais|Parnassia
Drosera rotundifolia|L.|3|W|Rundblättriger Sonnentau|Rossolis à feuilles rondes|Drosera a foglie rotonde
Myosotis scorpioides|L.|3|W|Sumpf-Vergissmeinnicht|Myosotis des marais|Nontiscordardimé delle paludi
Myosotis arvensis|(L.) Hill|3|R|Acker-Vergissmeinnicht|Myosotis des champs|Nontiscordardimé minore
Soldanella alpina|L.|3|A|Alpen-Soldanelle|Soldanelle des Alpes|Soldanella alpina
Homogyne alpina|(L.) Cass.|3|A|Alpenlattich|Homogyne des Alpes|Tossilaggine alpina
Arnica montana|L.|3|A|Arnika|Arnica des montagnes|Arnica
Dryas octopetala|L.|3|A|Silberwurz|Dryade à huit pétales|Camedrio alpino
Leontopodium alpinum|Cass.|3|A|Edelweiss|Edelweiss|Stella alpina
Saxifraga oppositifolia|L.|3|A|Gegenblättriger Steinbrech|Saxifrage à feuilles opposées|Sassifraga a foglie opposte
Saxifraga aizoides|L.|3|A|Bewimperter Steinbrech|Saxifrage faux aizoon|Sassifraga gialla
Bartsia alpina|L.|3|A|Alpenhelm|Bartsie des Alpes|Bartsia alpina
Veratrum album|L.|3|A|Weisser Germer|Vératre blanc|Veratro bianco
Aconitum napellus|L.|3|A|Blauer Eisenhut|Aconit napel|Aconito napello
Adenostyles alliariae|(Gouan) A. Kern.|3|A|Grauer Alpendost|Adénostyle à feuilles d'alliaire|Cavolaccio verde
Chenopodium album|L.|3|R|Weisser Gänsefuss|Chénopode blanc|Farinello comune
Capsella bursa-pastoris|(L.) Medik.|3|R|Gemeines Hirtentäschel|Bourse-à-pasteur|Borsa del pastore
Papaver rhoeas|L.|3|R|Klatsch-Mohn|Coquelicot|Papavero comune
Matricaria chamomilla|L.|3|R|Echte Kamille|Camomille vraie|Camomilla comune
Tripleurospermum inodorum|(L.) Sch. Bip.|3|R|Geruchlose Kamille|Matricaire inodore|Camomilla inodora
Convolvulus arvensis|L.|3|R|Acker-Winde|Liseron des champs|Vilucchio comune
Artemisia vulgaris|L.|3|R|Gemeiner Beifuss|Armoise commune|Artemisia comune
Tanacetum vulgare|L.|3|R|Rainfarn|Tanaisie commune|Tanaceto comune
Echium vulgare|L.|3|R|Gemeiner Natterkopf|Vipérine commune|Viperina azzurra
Verbascum thapsus|L.|3|R|Kleinblütige Königskerze|Molène bouillon-blanc|Verbasco tasso-barbasso
Reynoutria japonica|Houtt.|3|R|Japanischer Staudenknöterich|Renouée du Japon|Poligono del Giappone
Erigeron annuus|(L.) Desf.|3|R|Einjähriges Berufkraut|Vergerette annuelle|Cespica annua
Senecio vulgaris|L.|3|R|Gemeines Greiskraut|Séneçon commun|Senecione comune
Sonchus oleraceus|L.|3|R|Kohl-Gänsedistel|Laiteron maraîcher|Grespino comune
Polygonum aviculare|L.|3|R|Vogel-Knöterich|Renouée des oiseaux|Poligono centinodio
Chelidonium majus|L.|3|R|Schöllkraut|Chélidoine|Celidonia
Alliaria petiolata|(M. Bieb.) Cavara & Grande|3|R|Knoblauchhederich|Alliaire|Alliaria
Sinapis arvensis|L.|3|R|Acker-Senf|Moutarde des champs|Senape selvatica
Fumaria officinalis|L.|3|R|Gemeiner Erdrauch|Fumeterre officinale|Fumaria comune
"""

# Subspecies: species | subspecies epithet | authors | layer | habitat | Deutsch | Français | Italiano
SUBSPECIES = """
Pinus mugo|uncinata|(DC.) Domin|1|A|Aufrechte Bergföhre|Pin à crochets|Pino uncinato
Anthyllis vulneraria|alpestris|(Kit. ex Schult.) Asch. & Graebn.|3|A|Alpen-Wundklee||
Lotus corniculatus|alpinus|(Ser.) Rothm.|3|A|Alpen-Hornklee||
Festuca rubra|commutata|Gaudin|3|M|Horst-Rotschwingel||
Helianthemum nummularium|obscurum|(Čelak.) Holub|3|D|Ovalblättriges Sonnenröschen||
Helianthemum nummularium|grandiflorum|(Scop.) Schinz & Thell.|3|A|Grossblütiges Sonnenröschen||
"""

# Synonyms: name | authors | accepted name
SYNONYMS = """
Galeobdolon luteum|Huds.|Lamium galeobdolon
Lamiastrum galeobdolon|(L.) Ehrend. & Polatschek|Lamium galeobdolon
Anemone hepatica|L.|Hepatica nobilis
Deschampsia flexuosa|(L.) Trin.|Avenella flexuosa
Ficaria verna|Huds.|Ranunculus ficaria
Listera ovata|(L.) R. Br.|Neottia ovata
Polygonum bistorta|L.|Bistorta officinalis
Polygonum viviparum|L.|Bistorta vivipara
Silene flos-cuculi|(L.) Clairv.|Lychnis flos-cuculi
Melandrium rubrum|(Weigel) Garcke|Silene dioica
Anemone pulsatilla|L.|Pulsatilla vulgaris
Potentilla tabernaemontani|Asch.|Potentilla neumanniana
Globularia punctata|Lapeyr.|Globularia bisnagarica
Scirpus lacustris|L.|Schoenoplectus lacustris
Chamomilla recutita|(L.) Rauschert|Matricaria chamomilla
Matricaria inodora|L.|Tripleurospermum inodorum
Agropyron repens|(L.) P. Beauv.|Elymus repens
Fallopia japonica|(Houtt.) Ronse Decr.|Reynoutria japonica
Pinus montana|Mill.|Pinus mugo
Bromopsis erecta|(Huds.) Fourr.|Bromus erectus
Sesleria albicans|Kit. ex Schult.|Sesleria caerulea
Picea excelsa|(Lam.) Link|Picea abies
Abies pectinata|(Lam.) DC.|Abies alba
Quercus sessiliflora|Salisb.|Quercus petraea
Betula verrucosa|Ehrh.|Betula pendula
Asperula odorata|L.|Galium odoratum
Lactuca muralis|(L.) Gaertn.|Mycelis muralis
"""

# Aggregates: aggregate name | members ("," separated)
AGGREGATES = """
Carex flava aggr.|Carex flava,Carex lepidocarpa,Carex viridula
Ranunculus auricomus aggr.|Ranunculus auricomus,Ranunculus cassubicus
Galium mollugo aggr.|Galium mollugo,Galium album
Alchemilla vulgaris aggr.|Alchemilla xanthochlora,Alchemilla monticola
Thymus serpyllum aggr.|Thymus pulegioides,Thymus praecox
Leucanthemum vulgare aggr.|Leucanthemum vulgare,Leucanthemum ircutianum
Festuca ovina aggr.|Festuca ovina,Festuca valesiaca
Achillea millefolium aggr.|Achillea millefolium,Achillea roseoalba
"""

# Sections: section name | authors | members
SECTIONS = """
Taraxacum sect. Ruderalia|Kirschner, H. Øllg. & Štěpánek|Taraxacum officinale
"""

FAMILIES = {
    "Pinaceae": "Abies Picea Pinus Larix",
    "Taxaceae": "Taxus",
    "Cupressaceae": "Juniperus",
    "Fagaceae": "Fagus Quercus Castanea",
    "Sapindaceae": "Acer",
    "Oleaceae": "Fraxinus Ligustrum",
    "Betulaceae": "Carpinus Betula Alnus Corylus",
    "Malvaceae": "Tilia",
    "Ulmaceae": "Ulmus",
    "Salicaceae": "Populus Salix",
    "Rosaceae": ("Sorbus Prunus Crataegus Rosa Rubus Geum Fragaria Alchemilla Sanguisorba "
                 "Potentilla Agrimonia Filipendula Dryas"),
    "Adoxaceae": "Sambucus Viburnum Adoxa",
    "Caprifoliaceae": "Lonicera Knautia Scabiosa Succisa Valeriana",
    "Cornaceae": "Cornus",
    "Celastraceae": "Euonymus Parnassia",
    "Berberidaceae": "Berberis",
    "Thymelaeaceae": "Daphne",
    "Rhamnaceae": "Frangula",
    "Ericaceae": "Rhododendron Vaccinium Calluna Loiseleuria Erica",
    "Ranunculaceae": ("Clematis Anemone Hepatica Ranunculus Caltha Pulsatilla Aconitum"),
    "Araliaceae": "Hedera",
    "Oxalidaceae": "Oxalis",
    "Rubiaceae": "Galium Asperula",
    "Lamiaceae": ("Lamium Ajuga Stachys Glechoma Prunella Salvia Thymus Origanum Teucrium "
                  "Mentha"),
    "Euphorbiaceae": "Mercurialis Euphorbia",
    "Cyperaceae": "Carex Eriophorum Scirpus Schoenoplectus",
    "Juncaceae": "Luzula Juncus",
    "Melanthiaceae": "Paris Veratrum",
    "Asparagaceae": "Polygonatum Maianthemum Convallaria",
    "Amaryllidaceae": "Allium",
    "Araceae": "Arum",
    "Aristolochiaceae": "Asarum",
    "Primulaceae": "Primula Lysimachia Soldanella",
    "Violaceae": "Viola",
    "Apiaceae": ("Sanicula Aegopodium Heracleum Anthriscus Pimpinella Carum Daucus Angelica "
                 "Ligusticum"),
    "Geraniaceae": "Geranium",
    "Balsaminaceae": "Impatiens",
    "Onagraceae": "Circaea Epilobium",
    "Asteraceae": ("Prenanthes Solidago Mycelis Hieracium Taraxacum Achillea Leucanthemum "
                   "Centaurea Crepis Bellis Leontodon Hypochaeris Tragopogon Carlina Cirsium "
                   "Homogyne Arnica Leontopodium Adenostyles Matricaria Tripleurospermum "
                   "Artemisia Tanacetum Erigeron Senecio Sonchus"),
    "Athyriaceae": "Athyrium",
    "Dryopteridaceae": "Dryopteris",
    "Dennstaedtiaceae": "Pteridium",
    "Blechnaceae": "Blechnum",
    "Poaceae": ("Milium Festuca Brachypodium Hordelymus Melica Deschampsia Avenella "
                "Arrhenatherum Dactylis Poa Lolium Trisetum Holcus Anthoxanthum Alopecurus "
                "Phleum Cynosurus Briza Bromus Koeleria Stipa Sesleria Nardus Molinia "
                "Phragmites Elymus"),
    "Campanulaceae": "Phyteuma Campanula",
    "Plantaginaceae": "Veronica Plantago Globularia",
    "Urticaceae": "Urtica",
    "Brassicaceae": "Cardamine Capsella Alliaria Sinapis",
    "Fabaceae": ("Lathyrus Vicia Trifolium Lotus Medicago Hippocrepis Anthyllis Onobrychis "
                 "Ononis"),
    "Orchidaceae": ("Neottia Cephalanthera Epipactis Orchis Ophrys Gymnadenia Dactylorhiza"),
    "Polygonaceae": "Rumex Bistorta Reynoutria Polygonum",
    "Caryophyllaceae": "Silene Lychnis Cerastium Stellaria",
    "Colchicaceae": "Colchicum",
    "Cistaceae": "Helianthemum",
    "Gentianaceae": "Gentiana",
    "Polygalaceae": "Polygala",
    "Linaceae": "Linum",
    "Hypericaceae": "Hypericum",
    "Lythraceae": "Lythrum",
    "Equisetaceae": "Equisetum",
    "Typhaceae": "Typha",
    "Iridaceae": "Iris",
    "Menyanthaceae": "Menyanthes",
    "Droseraceae": "Drosera",
    "Boraginaceae": "Myosotis Echium",
    "Saxifragaceae": "Saxifraga",
    "Orobanchaceae": "Bartsia",
    "Amaranthaceae": "Chenopodium",
    "Papaveraceae": "Papaver Chelidonium Fumaria",
    "Convolvulaceae": "Convolvulus",
    "Scrophulariaceae": "Verbascum",
}
