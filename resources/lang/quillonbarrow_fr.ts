<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en">
<context>
    <name>Strings</name>
    <message>
        <source>TargetStr</source>
        <extracomment>English: "Target"</extracomment>
        <translation>Cible</translation>
    </message>
    <message>
        <source>SourceStr</source>
        <extracomment>English: "Source"</extracomment>
        <translation>Source</translation>
    </message>
    <message>
        <source>NothingSelectedStr</source>
        <extracomment>English: "Nothing selected"</extracomment>
        <translation>Rien de sélectionné</translation>
    </message>
    <message>
        <source>TargetFolderStr</source>
        <extracomment>English: "Target folder"</extracomment>
        <translation>Dossier cible</translation>
    </message>
    <message>
        <source>SourceFolderStr</source>
        <extracomment>English: "Source folder"</extracomment>
        <translation>Dossier source</translation>
    </message>
    <message>
        <source>RevealStr</source>
        <extracomment>English: "Reveal"</extracomment>
        <translation>Afficher</translation>
    </message>
    <message>
        <source>ChooseStr</source>
        <extracomment>English: "Choose"</extracomment>
        <translation>Choisir</translation>
    </message>
    <message>
        <source>ThanksToStr</source>
        <extracomment>English: "Thanks to"</extracomment>
        <translation>Merci à</translation>
    </message>
    <message>
        <source>TulvexMembersStr</source>
        <extracomment>English: "Tulvex members"</extracomment>
        <translation>Membres de Tulvex</translation>
    </message>
    <message>
        <source>VersionStr</source>
        <extracomment>English: "Version"</extracomment>
        <translation>Version</translation>
    </message>
    <message>
        <source>GeneralStr</source>
        <extracomment>English: "General"</extracomment>
        <translation>Général</translation>
    </message>
    <message>
        <source>AddStr</source>
        <extracomment>English: "Add"</extracomment>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>SaveNameStr</source>
        <extracomment>English: "Save's name"</extracomment>
        <translation>Nom du favori</translation>
    </message>
    <message>
        <source>TargetsPathStr</source>
        <extracomment>English: "Target's path"</extracomment>
        <translation>Chemin de la cible</translation>
    </message>
    <message>
        <source>SourcesPathStr</source>
        <extracomment>English: "Source's path"</extracomment>
        <translation>Chemin de la source</translation>
    </message>
    <message>
        <source>SynchronisationTypeStr</source>
        <extracomment>English: "Sync Type"</extracomment>
        <translation>Type de synchronisation</translation>
    </message>
    <message>
        <source>IfFileExistStr</source>
        <extracomment>English: "If the file exists"</extracomment>
        <translation>Si le fichier existe</translation>
    </message>
    <message>
        <source>CopySourceInTargetStr</source>
        <extracomment>English: "Copy from the source to the target"</extracomment>
        <translation>Copier de la source vers la cible</translation>
    </message>
    <message>
        <source>CopyMostRecentStr</source>
        <extracomment>English: "Copy the most recent"</extracomment>
        <translation>Copier le plus récent</translation>
    </message>
    <message>
        <source>CopyTheSourcesOneStr</source>
        <extracomment>English: "Copy the source's one"</extracomment>
        <translation>Copier celui de la source</translation>
    </message>
    <message>
        <source>NotificationsStr</source>
        <extracomment>English: "Notifications"</extracomment>
        <translation>Notifications</translation>
    </message>
    <message>
        <source>EnableGrowlStr</source>
        <extracomment>English: "Show a notification at the end"</extracomment>
        <translation>Afficher une notification à la fin</translation>
    </message>
    <message>
        <source>OpenFollowingSaveStr</source>
        <extracomment>English: "Open the following Favorites"</extracomment>
        <translation>Ouvrir le favori suivant</translation>
    </message>
    <message>
        <source>DoNotOpenAnySaveStr</source>
        <extracomment>English: "Do not open any save"</extracomment>
        <translation>N'ouvrir aucun favori</translation>
    </message>
    <message>
        <source>SyncFoldersEachOtherStr</source>
        <extracomment>English: "Sync folders each other"</extracomment>
        <translation>Synchroniser les dossiers entre eux</translation>
    </message>
    <message>
        <source>ShowHelpStr</source>
        <extracomment>English: "Show help"</extracomment>
        <translation>Afficher l'aide</translation>
    </message>
    <message>
        <source>NoHelpAvailableStr</source>
        <extracomment>English: "No help is available for "</extracomment>
        <translation>Aucune aide n'est disponible pour </translation>
    </message>
    <message>
        <source>WindowStr</source>
        <extracomment>English: "Window"</extracomment>
        <translation>Fenêtre</translation>
    </message>
    <message>
        <source>LaunchSyncStr</source>
        <extracomment>English: "Launch the synchronisation"</extracomment>
        <translation>Lancer la synchronisation</translation>
    </message>
    <message>
        <source>OptionsStr</source>
        <extracomment>English: "Options"</extracomment>
        <translation>Options</translation>
    </message>
    <message>
        <source>ReverseSourceTargetStr</source>
        <extracomment>English: "Reverse source and target"</extracomment>
        <translation>Inverser la source et la cible</translation>
    </message>
    <message>
        <source>ChooseSourceStr</source>
        <extracomment>English: "Choose the source"</extracomment>
        <translation>Choisir la source</translation>
    </message>
    <message>
        <source>ChooseTargetStr</source>
        <extracomment>English: "Choose the target"</extracomment>
        <translation>Choisir la cible</translation>
    </message>
    <message>
        <source>FileStr</source>
        <extracomment>English: "File"</extracomment>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>CloseStr</source>
        <extracomment>English: "Close"</extracomment>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>SavesStr</source>
        <extracomment>English: "Show favorites"</extracomment>
        <translation>Afficher les favoris</translation>
    </message>
    <message>
        <source>SynchronisationCompletedStr</source>
        <extracomment>English: "Synchronnisation completed"</extracomment>
        <translation>Synchronisation terminée</translation>
    </message>
    <message>
        <source>ErrorCodeStr</source>
        <extracomment>English: "Error code"</extracomment>
        <translation>Code d'erreur</translation>
    </message>
    <message>
        <source>SynchronisationCompletedSuccessfullyStr</source>
        <extracomment>English: "Synchronnisation completed successfully"</extracomment>
        <translation>Synchronisation terminée avec succès</translation>
    </message>
    <message>
        <source>SynchronisationStoppedStr</source>
        <extracomment>English: "Synchronisation stopped"</extracomment>
        <translation>Synchronisation arrêtée</translation>
    </message>
    <message>
        <source>SynchronisationStartedStr</source>
        <extracomment>English: "Synchronisation started"</extracomment>
        <translation>Synchronisation démarrée</translation>
    </message>
    <message>
        <source>AtOpenStr</source>
        <extracomment>English: "At open"</extracomment>
        <translation>À l'ouverture</translation>
    </message>
    <message>
        <source>OpenSavesWindowStr</source>
        <extracomment>English: "Open the favorites window"</extracomment>
        <translation>Ouvrir la fenêtre des favoris</translation>
    </message>
    <message>
        <source>DeleteStr</source>
        <extracomment>English: "Delete"</extracomment>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>CancelStr</source>
        <extracomment>English: "Cancel"</extracomment>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>ErreurStr</source>
        <extracomment>English: "Error"</extracomment>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>LangNumber</source>
        <extracomment>English: "1"</extracomment>
        <translation>2</translation>
    </message>
    <message>
        <source>EveryDayStr</source>
        <extracomment>English: "Every day"</extracomment>
        <translation>Tous les jours</translation>
    </message>
    <message>
        <source>MondayStr</source>
        <extracomment>English: "Monday"</extracomment>
        <translation>Lundi</translation>
    </message>
    <message>
        <source>TuesdayStr</source>
        <extracomment>English: "Tuesday"</extracomment>
        <translation>Mardi</translation>
    </message>
    <message>
        <source>WednesdayStr</source>
        <extracomment>English: "Wednesday"</extracomment>
        <translation>Mercredi</translation>
    </message>
    <message>
        <source>ThursdayStr</source>
        <extracomment>English: "Thursday"</extracomment>
        <translation>Jeudi</translation>
    </message>
    <message>
        <source>FridayStr</source>
        <extracomment>English: "Friday"</extracomment>
        <translation>Vendredi</translation>
    </message>
    <message>
        <source>SaturdayStr</source>
        <extracomment>English: "Saturday"</extracomment>
        <translation>Samedi</translation>
    </message>
    <message>
        <source>SundayStr</source>
        <extracomment>English: "Sunday"</extracomment>
        <translation>Dimanche</translation>
    </message>
    <message>
        <source>ActivateScheduledSyncStr</source>
        <extracomment>English: "Activate scheduled sync"</extracomment>
        <translation>Activer la synchronisation programmée</translation>
    </message>
    <message>
        <source>HeuresStr</source>
        <extracomment>English: "hour(s)"</extracomment>
        <translation>heure(s)</translation>
    </message>
    <message>
        <source>EveryStr</source>
        <extracomment>English: "Every"</extracomment>
        <translation>Toutes les</translation>
    </message>
    <message>
        <source>AtStr</source>
        <extracomment>English: "at"</extracomment>
        <translation>à</translation>
    </message>
    <message>
        <source>ToStr</source>
        <extracomment>English: "to"</extracomment>
        <translation>vers</translation>
    </message>
    <message>
        <source>AddToFavoritesStr</source>
        <extracomment>English: "Add to favorites"</extracomment>
        <translation>Ajouter aux favoris</translation>
    </message>
    <message>
        <source>ImpossibleToLoadFavStr</source>
        <extracomment>English: "Impossible to load this favorite"</extracomment>
        <translation>Impossible de charger ce favori</translation>
    </message>
    <message>
        <source>DeleteFromTargetMissingSourceFilesStr</source>
        <extracomment>English: "Delete files from target when missing on source"</extracomment>
        <translation>Supprimer de la cible les fichiers absents de la source</translation>
    </message>
</context>
<context>
    <name>StdMenuStrings</name>
    <message>
        <source>SelectAllStr</source>
        <extracomment>English: "Select All"</extracomment>
        <translation>Tout sélectionner</translation>
    </message>
    <message>
        <source>CopyStr</source>
        <extracomment>English: "Copy"</extracomment>
        <translation>Copier</translation>
    </message>
    <message>
        <source>CutStr</source>
        <extracomment>English: "Cut"</extracomment>
        <translation>Couper</translation>
    </message>
    <message>
        <source>PasteStr</source>
        <extracomment>English: "Paste"</extracomment>
        <translation>Coller</translation>
    </message>
    <message>
        <source>UndoStr</source>
        <extracomment>English: "Undo"</extracomment>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>EditStr</source>
        <extracomment>English: "Edit"</extracomment>
        <translation>Édition</translation>
    </message>
    <message>
        <source>DeleteMenuStr</source>
        <extracomment>English: "Delete"</extracomment>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>CheckUpdatesStr</source>
        <extracomment>English: "Check for updates"</extracomment>
        <translation>Rechercher des mises à jour</translation>
    </message>
    <message>
        <source>AboutStr</source>
        <extracomment>English: "About"</extracomment>
        <translation>À propos de</translation>
    </message>
    <message>
        <source>PreferencesStr</source>
        <extracomment>English: "Preferences"</extracomment>
        <translation>Préférences</translation>
    </message>
    <message>
        <source>ReportABugStr</source>
        <extracomment>English: "Report a bug"</extracomment>
        <translation>Signaler un bug</translation>
    </message>
    <message>
        <source>ShowLogStr</source>
        <extracomment>English: "Show Log"</extracomment>
        <translation>Afficher le journal</translation>
    </message>
</context>
<context>
    <name>F_About</name>
    <message>
        <source>AndThankYouStr</source>
        <extracomment>English: "And thank you for using Quillonbarrow"</extracomment>
        <translation>Et merci d'utiliser Quillonbarrow</translation>
    </message>
    <message>
        <source>CreditsStr</source>
        <extracomment>English: "Credits"</extracomment>
        <translation>Crédits</translation>
    </message>
    <message>
        <source>ContactStr</source>
        <extracomment>English: "Contact"</extracomment>
        <translation>Contact</translation>
    </message>
    <message>
        <source>BackStr</source>
        <extracomment>English: "Back"</extracomment>
        <translation>Retour</translation>
    </message>
</context>
<context>
    <name>F_NewVersion</name>
    <message>
        <source>DownloadStr</source>
        <extracomment>English: "Download"</extracomment>
        <translation>Télécharger</translation>
    </message>
    <message>
        <source>CancelStr</source>
        <extracomment>English: "Cancel"</extracomment>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>ErrorCheckingVersionStr</source>
        <extracomment>English: "Impossible to check updates due to a connection error"</extracomment>
        <translation>Impossible de vérifier les mises à jour à cause d'une erreur de connexion</translation>
    </message>
    <message>
        <source>NoNewerVersionStr</source>
        <extracomment>English: "There is no newer version of"</extracomment>
        <translation>Il n'y a pas de version plus récente de</translation>
    </message>
    <message>
        <source>AvailableStr</source>
        <extracomment>English: "available"</extracomment>
        <translation>disponible</translation>
    </message>
    <message>
        <source>WhatsNewStr</source>
        <extracomment>English: "What's new"</extracomment>
        <translation>Nouveautés</translation>
    </message>
    <message>
        <source>ANewVersionOfStr</source>
        <extracomment>English: "A new version of"</extracomment>
        <translation>Une nouvelle version de</translation>
    </message>
    <message>
        <source>IsAvailableStr</source>
        <extracomment>English: "is available"</extracomment>
        <translation>est disponible</translation>
    </message>
    <message>
        <source>SoftwareUpdateStr</source>
        <extracomment>English: "Software update"</extracomment>
        <translation>Mise à jour logicielle</translation>
    </message>
</context>
<context>
    <name>F_BugReport</name>
    <message>
        <source>SubmitStr</source>
        <extracomment>English: "Submit"</extracomment>
        <translation>Soumettre</translation>
    </message>
    <message>
        <source>MailAddressStr</source>
        <extracomment>English: "Mail address"</extracomment>
        <translation>Adresse e-mail</translation>
    </message>
    <message>
        <source>OptionalFieldStr</source>
        <extracomment>English: "Optional field"</extracomment>
        <translation>Champ facultatif</translation>
    </message>
    <message>
        <source>DescriptionStr</source>
        <extracomment>English: "Description"</extracomment>
        <translation>Description</translation>
    </message>
    <message>
        <source>MailSentStr</source>
        <extracomment>English: "Mail sent"</extracomment>
        <translation>Mail envoyé</translation>
    </message>
    <message>
        <source>MailNotSentStr</source>
        <extracomment>English: "The mail could not be sent"</extracomment>
        <translation>Le mail n'a pas pu être envoyé</translation>
    </message>
    <message>
        <source>SendingStr</source>
        <extracomment>English: "Sending..."</extracomment>
        <translation>Envoi en cours...</translation>
    </message>
</context>
<context>
    <name>AppleEvents</name>
    <message>
        <source>StillStartingStr</source>
        <extracomment>English: "Quillonbarrow is still starting."</extracomment>
        <translation>Quillonbarrow est encore en train de démarrer.</translation>
    </message>
    <message>
        <source>AlreadyRunningStr</source>
        <extracomment>English: "A synchronisation is already running."</extracomment>
        <translation>Une synchronisation est déjà en cours.</translation>
    </message>
    <message>
        <source>SourceNotFoundStr</source>
        <extracomment>English: "The source folder cannot be found: synchronisation cancelled."</extracomment>
        <translation>Dossier source introuvable : synchronisation annulée.</translation>
    </message>
    <message>
        <source>TargetNotFoundStr</source>
        <extracomment>English: "The target folder cannot be found: synchronisation cancelled."</extracomment>
        <translation>Dossier cible introuvable : synchronisation annulée.</translation>
    </message>
    <message>
        <source>NestedFoldersStr</source>
        <extracomment>English: "The source and the target lie one inside the other: synchronisation cancelled."</extracomment>
        <translation>Source et cible imbriquées : synchronisation annulée.</translation>
    </message>
</context>
<context>
    <name>ScheduledAgents</name>
    <message>
        <source>NotSavedStr</source>
        <extracomment>English: "The scheduled synchronisations could not be saved in "</extracomment>
        <translation>Les synchronisations programmées n'ont pas pu être enregistrées dans </translation>
    </message>
</context>
</TS>
